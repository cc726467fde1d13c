#pragma once

#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <string>

namespace TestSupport {

// A 1080 x 1920 screen with a canvas laid out for 540 x 960 (scale 2) and an
// event system, plus helpers to add elements and to touch the screen.
class UiTestScene {
public:
    UiTestScene() {
        scene.Input().SetScreenSize(1080, 1920);
        canvas = &scene.CreateObject("Canvas");
        Engine::CanvasScaler& scaler = canvas->AddComponent<Engine::CanvasScaler>();
        scaler.referenceResolution = {540.0f, 960.0f};
        scaler.matchWidthOrHeight = 1.0f;
        canvas->AddComponent<Engine::Canvas>(); // after the scaler, so it is placed at scale 2 at once
        scene.CreateObject("EventSystem").AddComponent<Engine::EventSystem>();
    }

    // An element pinned to its parent's centre (canvas units).
    Engine::RectTransform& AddRect(const std::string& name, Engine::SceneObject* parent, Engine::Vector2 size,
                                   Engine::Vector2 position = {}) {
        Engine::RectTransform& rect = scene.CreateObject(name, parent != nullptr ? parent : canvas)
                                          .AddComponent<Engine::RectTransform>();
        rect.sizeDelta = size;
        rect.SetAnchoredPosition(position);
        return rect;
    }

    Engine::Button& AddButton(const std::string& name, Engine::SceneObject* parent, Engine::Vector2 size,
                              Engine::Vector2 position = {}) {
        Engine::SceneObject& object = AddRect(name, parent, size, position).Owner();
        object.AddComponent<Engine::Image>();
        return object.AddComponent<Engine::Button>();
    }

    void Frame() { scene.RunFrame(1.0f / 60.0f); }
    void Touch(bool held, Engine::Vector2 screen) {
        scene.Input().SetTouch(held, screen);
        Frame();
    }
    // Press and release at the point, one frame each.
    void Tap(Engine::Vector2 screen) {
        Touch(true, screen);
        Touch(false, screen);
    }

    Engine::Scene scene;
    Engine::SceneObject* canvas = nullptr;
};

} // namespace TestSupport
