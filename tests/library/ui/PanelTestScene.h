#pragma once

#include "engine/scene/Scene.h"
#include "engine/serialization/SceneFile.h"
#include "engine/ui/Button.h"
#include "engine/ui/DisplayComponentTypes.h"
#include "library/ui/DisplayMessageManager.h"
#include "library/ui/PanelController.h"
#include "library/ui/UserInterfaceComponentTypes.h"
#include "library/ui/UserInterfaceManager.h"

#include <filesystem>
#include <stdexcept>
#include <string>

namespace TestSupport {

// The library's template scene (scenes/panels.json): a canvas with the user interface manager, a
// modal backdrop, a main panel with three buttons and resolution variants, an options panel, a
// message box, a three-page tab view, a list panel with a score list and a toggle picker, and the
// transient message display. Frames advance by FRAME seconds of simulated time.
class PanelTestScene {
public:
    static constexpr float FRAME = 0.02f;

    explicit PanelTestScene(int screenWidth = 1080, int screenHeight = 1920,
                            const std::string& file = "panels.json") {
        Engine::DisplayComponentTypes::Register();
        Orvalis::UserInterface::UserInterfaceComponentTypes::Register();
        scene.Input().SetScreenSize(screenWidth, screenHeight);
        Engine::SceneFile::Load(scene, SceneFolder() / file);
        manager = &Orvalis::UserInterface::PanelSystem::UserInterfaceManager::Instance(scene);
    }

    static std::filesystem::path SceneFolder() {
        return std::filesystem::path(__FILE__).parent_path() / "scenes";
    }

    Engine::SceneObject& Object(const std::string& path) const {
        Engine::SceneObject* object = scene.Find(path);
        if (object == nullptr) {
            throw std::logic_error("no object " + path);
        }
        return *object;
    }
    template <typename T = Orvalis::UserInterface::PanelSystem::PanelController>
    T& Panel(const std::string& name) {
        return *Object("Canvas/" + name).GetComponent<T>();
    }
    // The registered template handed out by the manager, as the game does at start-up.
    template <typename T = Orvalis::UserInterface::PanelSystem::PanelController>
    T& InUse(const std::string& name) {
        return dynamic_cast<T&>(*manager->GetPanelInstance(name));
    }
    Engine::Button& ButtonAt(const std::string& path) const {
        return *Object(path).GetComponent<Engine::Button>();
    }

    void Frame(float seconds = FRAME) { scene.RunFrame(seconds); }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            Frame();
        }
    }
    // Runs frames until the given seconds of real time have passed.
    void RunFor(float seconds) { Frames(static_cast<int>(seconds / FRAME + 0.5f)); }

    Engine::Scene scene;
    Orvalis::UserInterface::PanelSystem::UserInterfaceManager* manager = nullptr;
};

} // namespace TestSupport
