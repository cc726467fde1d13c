#pragma once

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>

namespace TestSupport {

// The number pad calls the game controller, which lives in the game's own scene file; the
// templates are looked at without it.
inline std::string WithoutControllerListeners(const std::filesystem::path& file) {
    nlohmann::json scene = nlohmann::json::parse(std::ifstream(file));
    const auto walk = [](nlohmann::json& objects, const auto& self) -> void {
        for (auto& object : objects) {
            if (object.contains("components")) {
                for (auto& component : object["components"]) {
                    for (const char* part : {"onClickTargets", "onClickMethods", "onClickArguments"}) {
                        component.erase(part);
                    }
                }
            }
            if (object.contains("children")) {
                self(object["children"], self);
            }
        }
    };
    walk(scene["objects"], walk);
    return scene.dump();
}

} // namespace TestSupport
