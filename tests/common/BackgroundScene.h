#pragma once

#include "engine/camera/Camera.h"
#include "engine/scene/Scene.h"
#include "library/background/ScrollingBackgroundController.h"
#include "library/background/ScrollingBackgroundLayerController.h"

#include <string>
#include <vector>

namespace TestSupport {

// A world for background layers: a portrait 1080 × 1920 screen, a main camera of size 5 at the
// origin (so the screen is 5.625 units wide) and the background controller on its own object.
// Layers are built the way scene files build them: templates first, then the layer component.
class BackgroundScene {
public:
    using Layer = Orvalis::Gaming2D::ScrollingBackground::ScrollingBackgroundLayerController;
    using Controller = Orvalis::Gaming2D::ScrollingBackground::ScrollingBackgroundController;

    struct Template {
        std::string name;
        Engine::Vector3 position;
        Engine::Vector3 scale = Engine::Vector3::One();
    };

    explicit BackgroundScene(float orthographicSize = 5.0f) {
        scene.Input().SetScreenSize(1080, 1920);
        Engine::SceneObject& cameraObject = scene.CreateObject("Main Camera");
        cameraObject.SetLocalPosition({0.0f, 0.0f, -10.0f});
        camera = &cameraObject.AddComponent<Engine::Camera>();
        camera->SetOrthographicSize(orthographicSize);
        controller = &scene.CreateObject("GameController").AddComponent<Controller>();
    }

    // The layer's object with one child per template; the component is added last, as on load.
    template <typename T = Layer>
    T& AddLayer(const std::string& name, const std::vector<Template>& templates) {
        Engine::SceneObject& layerObject = scene.CreateObject(name);
        for (const Template& each : templates) {
            Engine::SceneObject& child = scene.CreateObject(each.name, &layerObject);
            child.SetLocalPosition(each.position);
            child.SetLocalScale(each.scale);
        }
        return layerObject.AddComponent<T>();
    }

    // Pushes the runner's position and runs one frame of dt seconds.
    void Frame(float position, float dt = 0.02f) {
        controller->SetPositionAndSpeed(position, 0.0f);
        scene.RunFrame(dt);
    }

    // Course positions (screen x + runner position) of a layer's displayed instances, left to right.
    static std::vector<float> CoursePositions(const Layer& layer) {
        std::vector<float> positions;
        for (const auto& displayed : layer.DisplayedObjects()) {
            positions.push_back(displayed.displayedInstance->Position().x + layer.CurrentPosition());
        }
        return positions;
    }

    Engine::Scene scene;
    Engine::Camera* camera = nullptr;
    Controller* controller = nullptr;
};

} // namespace TestSupport
