/*
 * Loads settings from two JSON files into one object and reads them back by key with a type. A
 * missing file counts as empty, so an absent key is only noticed when a getter asks for it.
 */
#include "engine/Settings.h"

#include <fstream>
#include <stdexcept>

namespace Engine {

namespace {
nlohmann::json ReadObject(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) {
        return nlohmann::json::object();
    }
    // With exceptions off, a syntax error gives a discarded value, so both kinds of bad content
    // end in the one error below that names the file.
    nlohmann::json parsed = nlohmann::json::parse(in, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) {
        throw std::runtime_error("Settings file " + file.string() + " is not a JSON object.");
    }
    return parsed;
}
} // namespace

Settings::Settings(nlohmann::json values) : values(std::move(values)) {}

Settings Settings::Load(const std::filesystem::path& defaultsFile,
                        const std::filesystem::path& overridesFile) {
    nlohmann::json merged = ReadObject(defaultsFile);
    if (!overridesFile.empty()) {
        // Replaces whole top-level values: {"a": {"x": 1}} overridden by {"a": {"y": 2}} loses x.
        merged.update(ReadObject(overridesFile));
    }
    return Settings(std::move(merged));
}

bool Settings::Has(const std::string& key) const {
    return values.contains(key);
}

const nlohmann::json& Settings::Get(const std::string& key) const {
    auto found = values.find(key);
    if (found == values.end()) {
        throw std::runtime_error("Missing setting \"" + key + "\".");
    }
    return *found;
}

std::string Settings::GetString(const std::string& key) const {
    return Get(key).get<std::string>();
}
int Settings::GetInt(const std::string& key) const {
    return Get(key).get<int>();
}
bool Settings::GetBool(const std::string& key) const {
    return Get(key).get<bool>();
}
// Adds or replaces the key in memory only; no file is written.
void Settings::Set(const std::string& key, nlohmann::json value) {
    values[key] = std::move(value);
}

} // namespace Engine
