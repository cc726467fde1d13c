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

using namespace Engine;

// A 1080 x 1920 screen with a canvas laid out for 540 x 960 (scale 2) and an
// event system, plus helpers to add elements and to touch the screen.
class UiTestScene {
public:
    UiTestScene() {
        scene.Input().SetScreenSize(1080, 1920);
        canvas = &scene.CreateObject("Canvas");
        CanvasScaler& scaler = canvas->AddComponent<CanvasScaler>();
        scaler.referenceResolution = {540.0f, 960.0f};
        scaler.matchWidthOrHeight = 1.0f;
        canvas->AddComponent<Canvas>(); // after the scaler, so it is placed at scale 2 at once
        scene.CreateObject("EventSystem").AddComponent<EventSystem>();
    }

    // An element pinned to its parent's centre (canvas units).
    RectTransform& AddRect(const std::string& name, SceneObject* parent, Vector2 size,
                           Vector2 position = {}) {
        RectTransform& rect =
            scene.CreateObject(name, parent != nullptr ? parent : canvas).AddComponent<RectTransform>();
        rect.sizeDelta = size;
        rect.SetAnchoredPosition(position);
        return rect;
    }

    Button& AddButton(const std::string& name, SceneObject* parent, Vector2 size, Vector2 position = {}) {
        SceneObject& object = AddRect(name, parent, size, position).Owner();
        object.AddComponent<Image>();
        return object.AddComponent<Button>();
    }

    void Frame() { scene.RunFrame(1.0f / 60.0f); }
    void Touch(bool held, Vector2 screen) {
        scene.Input().SetTouch(held, screen);
        Frame();
    }
    // Press and release at the point, one frame each.
    void Tap(Vector2 screen) {
        Touch(true, screen);
        Touch(false, screen);
    }

    Scene scene;
    SceneObject* canvas = nullptr;
};

} // namespace TestSupport
