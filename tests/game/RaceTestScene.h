#pragma once

#include "engine/Settings.h"
#include "engine/app/HeadlessApplication.h"
#include "engine/rendering/WorldText.h"
#include "engine/scene/Scene.h"
#include "engine/serialization/SceneFile.h"
#include "engine/ui/DisplayComponentTypes.h"
#include "game/GameComponentTypes.h"
#include "game/ZintraController.h"
#include "library/ui/UserInterfaceComponentTypes.h"

#include "tests/common/TempDirectory.h"
#include "tests/common/TestAssets.h"

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

namespace TestSupport {

// A small race world for the controller: a camera of size 5, the controller with the background
// controller, an easter-egg layer, the pi display (fallback text measure: 0.25 units a character at
// font size 0.5, in a box 3.1 wide, so 12 characters fit), training's overflow line below it at
// half the size (not wired: tests that want it set it), the timer label, a number pad of two
// buttons, the transient message display, and a user interface manager with a pause panel whose
// resume button is not wired yet. The user interface comes first, so it sees the back key first.
// Saved records go to a fresh folder. The first frame has run: the title screen is up.
class RaceTestScene {
public:
    static constexpr float FRAME = 1.0f / 60.0f;

    explicit RaceTestScene(int screenWidth = 1080, int screenHeight = 1920)
        : scene(MakeApplication(data.Path())) {
        Engine::DisplayComponentTypes::Register();
        Orvalis::UserInterface::UserInterfaceComponentTypes::Register();
        Zintra::GameComponentTypes::Register(
            Engine::Settings::Load(AssetDirectory() / "settings.json", data.Path() / "no-settings.json"));
        scene.Input().SetScreenSize(screenWidth, screenHeight);
        Engine::SceneFile::LoadText(scene, WORLD, "race-test.json");
        controller = &Zintra::ZintraController::Instance(scene);
        Frame();
    }

    static std::unique_ptr<Engine::Application> MakeApplication(const std::filesystem::path& folder) {
        Engine::ApplicationOptions options;
        options.dataDirectory = folder;
        return std::make_unique<Engine::HeadlessApplication>(options);
    }

    Engine::SceneObject& Object(const std::string& path) const {
        Engine::SceneObject* object = scene.Find(path);
        if (object == nullptr) {
            throw std::logic_error("no object " + path);
        }
        return *object;
    }

    void StartRace(int length, bool perfectPi = false) {
        controller->SetGameStateIsPerfectQuib(perfectPi);
        controller->SetGameState(Zintra::GameStateEnum::FixedLengthRaceActive);
        controller->GameReset(length);
        Frame();
    }

    void Frame() { scene.RunFrame(FRAME); }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            Frame();
        }
    }
    // One key press, seen in the next frame.
    void Key(char key) {
        scene.Input().PressKey(key == ' ' ? Engine::KeyCode::Space : Engine::Input::DigitKey(key - '0'));
        Frame();
    }
    // Each key, then framesBetween frames.
    void Type(const std::string& keys, int framesBetween = 0) {
        for (char key : keys) {
            Key(key);
            Frames(framesBetween);
        }
    }
    // Frames until done() holds; throws after maxFrames.
    void RunUntil(const std::function<bool()>& done, int maxFrames = 6000) {
        for (int i = 0; i < maxFrames && !done(); ++i) {
            Frame();
        }
        if (!done()) {
            throw std::runtime_error("condition not reached");
        }
    }
    const std::string& PiText() const { return controller->PiDisplay->Text(); }

    TempDirectory data;
    Engine::Scene scene;
    Zintra::ZintraController* controller = nullptr;

private:
    // In the shipped order: the controller before the user interface.
    static constexpr const char* WORLD = R"({ "objects": [
  { "name": "Main Camera", "position": [0, 0, -10],
    "components": [{ "type": "Camera", "orthographicSize": 5, "backgroundColor": "#8FD3FF" }] },
  { "name": "GameController",
    "components": [
      { "type": "ScrollingBackgroundController" },
      { "type": "ZintraController", "PiDisplay": "PiDisplay#WorldText", "PiDisplayRect": [-3.1, -0.25, 3.1, 0.5],
        "TimerDisplay": "TimerDisplay", "TimerText": "TimerDisplay/TimerText#WorldText",
        "GameUIPanel": "Canvas/GameUIPanel", "TitleScreenPanel": "Canvas/TitleScreenPanel",
        "BottomCover": "BottomCover" } ] },
  { "name": "EventSystem", "components": [{ "type": "EventSystem" }] },
  { "name": "MessageDisplay",
    "components": [{ "type": "DisplayMessageManager", "displayMessageLabel": "Canvas/MessageLabel",
                     "UICanvas": "Canvas" }] },
  { "name": "Canvas",
    "components": [
      { "type": "Canvas" },
      { "type": "CanvasScaler", "referenceResolution": [1080, 1920], "matchWidthOrHeight": 1 },
      { "type": "UserInterfaceManager", "modalPanel": "Canvas/ModalBackdrop" } ],
    "children": [
      { "name": "ModalBackdrop",
        "components": [{ "type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1] },
                       { "type": "Image", "color": [0, 0, 0, 0.5] }] },
      { "name": "RacePausedPanel",
        "components": [{ "type": "RectTransform", "sizeDelta": [800, 600] }, { "type": "Image" },
                       { "type": "CanvasGroup" }, { "type": "PanelController" }],
        "children": [{ "name": "UnPauseButton", "components": [
            { "type": "RectTransform", "sizeDelta": [400, 150] }, { "type": "Image" }, { "type": "Button" }] }] },
      { "name": "TitleScreenPanel", "components": [{ "type": "RectTransform", "sizeDelta": [800, 200] }] },
      { "name": "GameUIPanel",
        "components": [{ "type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 0], "pivot": [0.5, 0],
                         "sizeDelta": [0, 400] }],
        "children": [
          { "name": "Key3", "components": [
              { "type": "RectTransform", "sizeDelta": [200, 200], "anchoredPosition": [-200, 0] },
              { "type": "Image" },
              { "type": "Button", "onClickTargets": ["GameController#ZintraController"],
                "onClickMethods": ["OnNumberEntry"], "onClickArguments": ["3"] }] },
          { "name": "Key1", "components": [
              { "type": "RectTransform", "sizeDelta": [200, 200], "anchoredPosition": [200, 0] },
              { "type": "Image" },
              { "type": "Button", "onClickTargets": ["GameController#ZintraController"],
                "onClickMethods": ["OnNumberEntry"], "onClickArguments": ["1"] }] } ] },
      { "name": "MessageLabel",
        "components": [{ "type": "RectTransform", "sizeDelta": [1000, 100], "anchoredPosition": [0, 640] },
                       { "type": "Text", "text": "", "fontSize": 80 }] } ] },
  { "name": "UFOLayer", "components": [{ "type": "UFOLayerController" }],
    "children": [{ "name": "UFO", "position": [0, 3.6, 8], "scale": [2, 1.1, 1] }] },
  { "name": "PiDisplay", "position": [0, 4.5, 0],
    "components": [{ "type": "WorldText", "fontSize": 0.5, "alignment": "Right" }] },
  { "name": "TrainingPeekDisplay", "position": [0, 3.9, 0], "active": false,
    "components": [{ "type": "WorldText", "fontSize": 0.25, "alignment": "Center" }] },
  { "name": "TimerDisplay", "position": [0, 3.5, 0],
    "children": [{ "name": "TimerText", "components": [{ "type": "WorldText", "fontSize": 0.4 }] }] },
  { "name": "BottomCover", "position": [0, -6, 1] }
] })";
};

} // namespace TestSupport
