/*
 * Keeps one boolean as JSON in the data folder and turns file errors into log lines, so callers
 * need no handling of their own. Load answers on at each step that fails, whether reading, parsing
 * or checking the shape.
 */
#include "game/sound/SoundSwitchFile.h"

#include "engine/Log.h"
#include "library/persistence/PersistentDataFolder.h"

#include <nlohmann/json.hpp>

#include <system_error>

namespace Zintra {

namespace {
constexpr const char* ON_KEY = "on";
}

SoundSwitchFile::SoundSwitchFile(std::filesystem::path dataFolder) : folder(std::move(dataFolder)) {}

bool SoundSwitchFile::Load() const {
    const Orvalis::Serialization::PersistentDataFolder data(folder);
    std::optional<std::string> text;
    try {
        text = data.ReadText(FILE_NAME);
    } catch (const std::system_error& error) {
        Engine::Log::Warning(std::string("Sound switch: cannot read ") + error.what() + "; sound is on.");
        return true;
    }
    if (!text) {
        return true;
    }
    // The false turns parse exceptions off: malformed text gives a discarded value, which is not
    // an object and so fails the next check just as [true] or {"on": 1} does.
    const nlohmann::json saved = nlohmann::json::parse(*text, nullptr, false);
    // The order matters, since looking up a key in a const value requires that the key exists.
    if (!saved.is_object() || !saved.contains(ON_KEY) || !saved[ON_KEY].is_boolean()) {
        Engine::Log::Warning("Sound switch: " + data.GetFilePath(FILE_NAME) +
                             " is not a sound switch file; sound is on.");
        return true;
    }
    return saved[ON_KEY].get<bool>();
}

void SoundSwitchFile::Save(bool on) const {
    const Orvalis::Serialization::PersistentDataFolder data(folder);
    try {
        data.WriteText(FILE_NAME, nlohmann::json{{ON_KEY, on}}.dump());
    } catch (const std::system_error& error) {
        Engine::Log::Error(std::string("Sound switch: cannot save ") + error.what() + ".");
    }
}

} // namespace Zintra
