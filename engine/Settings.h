#pragma once

#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>

namespace Engine {

// Key/value settings of the application: defaults shipped in assets/settings.json,
// overridden key by key by an optional user file. A key missing from both is a
// set-up error and throws, so a typo never turns into a silent default.
class Settings {
public:
    Settings() = default;
    explicit Settings(nlohmann::json values);

    // Throws std::runtime_error naming the file when it exists but does not parse.
    static Settings Load(const std::filesystem::path& defaultsFile,
                         const std::filesystem::path& overridesFile);

    bool Has(const std::string& key) const;
    std::string GetString(const std::string& key) const;
    int GetInt(const std::string& key) const;
    bool GetBool(const std::string& key) const;
    void Set(const std::string& key, nlohmann::json value);

    const nlohmann::json& Values() const { return values; }

private:
    const nlohmann::json& Get(const std::string& key) const;
    nlohmann::json values = nlohmann::json::object();
};

} // namespace Engine
