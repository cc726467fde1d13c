#pragma once

#include "engine/scene/Component.h"

#include <string>
#include <vector>

namespace Engine {
class Scene;
}

namespace Orvalis::Gaming2D::ScrollingBackground {

class ScrollingBackgroundLayerController;
class ScrollingBackgroundLayerDisplaySequence;

// The one owner of the background layers: layers register on creation, and the game reaches them
// only through here, to hand out patterns by layer name, push the runner's position, reset the
// world to a position and switch layers on and off.
class ScrollingBackgroundController : public Engine::Component {
public:
    ~ScrollingBackgroundController() override;

    // The scene's controller, found on first use and remembered. Logs and throws
    // std::runtime_error when the scene has none.
    static ScrollingBackgroundController& Instance(Engine::Scene& scene);

    void RegisterLayerController(ScrollingBackgroundLayerController& layer);
    // A destroyed layer leaves the list, so nothing is ever called on it again.
    void UnregisterLayerController(ScrollingBackgroundLayerController& layer);
    // To every layer named as the sequence's LayerName; unused when none is.
    void SetDisplaySequence(const ScrollingBackgroundLayerDisplaySequence& displaySequence);
    [[nodiscard]] ScrollingBackgroundLayerController* GetLayerController(const std::string& layerName) const;
    void SetPositionAndSpeed(float position, float speed);
    // Reseeds the scene's shared random generator with 5, so patterns made after a reset draw the
    // same room every time, then recycles every layer and moves it to position.
    void ResetDisplay(float position);
    void RecycleAllLayerObjects();
    void DisableAllLayers();
    void EnableAllLayers();
    void DisableAllEasterEggLayers();
    // Only egg layers whose pattern matched a template come on.
    void EnableAllEasterEggLayers();

    [[nodiscard]] const std::vector<ScrollingBackgroundLayerController*>& LayerControllers() const {
        return layerControllerList;
    }
    [[nodiscard]] float CurrentPosition() const { return currentPosition; }
    [[nodiscard]] float CurrentSpeed() const { return currentSpeed; }

    static constexpr int RESET_RANDOM_SEED = 5;

private:
    std::vector<ScrollingBackgroundLayerController*> layerControllerList;
    float currentPosition = 0.0f;
    float currentSpeed = 0.0f;

    static ScrollingBackgroundController* instance;
};

} // namespace Orvalis::Gaming2D::ScrollingBackground
