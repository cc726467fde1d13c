/*
 * Builds a finished controller from JSON text or a file and finds states and parameters by name.
 * Load reads the whole file and passes it to Parse, which leaves the checks on content to
 * AnimatorControllerReader, so text and files meet the same rules.
 */
#include "engine/animation/AnimatorController.h"

#include "engine/animation/AnimatorControllerError.h"
#include "engine/animation/AnimatorControllerReader.h"

#include <fstream>
#include <sstream>

namespace Engine {

AnimatorController AnimatorController::Parse(std::string_view text, const std::string& fileName) {
    nlohmann::json document;
    // Syntax errors are rethrown as AnimatorControllerError, so they reach the caller in the same
    // form as faults in the content.
    try {
        document = nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error& error) {
        throw AnimatorControllerError(fileName, std::string("does not parse: ") + error.what());
    }
    AnimatorController controller = AnimatorControllerReader(fileName).Read(document);
    controller.fileName = fileName;
    return controller;
}

AnimatorController AnimatorController::Load(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        throw AnimatorControllerError(file.string(), "cannot be read");
    }
    std::ostringstream text;
    text << in.rdbuf();
    return Parse(text.str(), file.string());
}

// The index is what transitions and Animator store in place of the name.
int AnimatorController::FindState(std::string_view name) const {
    for (size_t i = 0; i < states.size(); ++i) {
        if (states[i].name == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

int AnimatorController::FindParameter(std::string_view name) const {
    for (size_t i = 0; i < parameters.size(); ++i) {
        if (parameters[i].name == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

} // namespace Engine
