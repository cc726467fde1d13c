#pragma once

#include "engine/scene/Component.h"
#include "library/background/ScrollingBackgroundDisplayedLayerObject.h"
#include "library/background/ScrollingBackgroundLayerDisplaySequence.h"
#include "library/background/ScrollingBackgroundLayerObject.h"

#include <optional>
#include <string>
#include <vector>

namespace Orvalis::Gaming2D::ScrollingBackground {

class ScrollingBackgroundController;

// One background layer. Its object's name is the layer's name and its children are the templates
// of the layer's objects. Given a pattern it keeps the visible stretch on screen as the runner
// moves: each frame it shifts its instances by the parallax movement plus its own drift, returns
// those that left the screen to their pools and adds neighbours at the two ends, one slot's spacing
// apart, so the displayed list stays ordered left to right.
//
// On creation (Awake) it registers with the scene's ScrollingBackgroundController, measures its
// templates (which hides them) and measures the screen from the main camera. It measures the screen
// again before its first frame (Start), so a camera fitted to the screen by another component's
// Awake is seen whatever the order of creation; later camera or window changes are not followed.
// A layer is inactive until a pattern with at least one matching template is set.
class ScrollingBackgroundLayerController : public Engine::Component {
public:
    // The screen bounds used for visibility are widened by this factor on each side.
    static constexpr float ScreenEdgeBufferMutiplier = 1.01f;

    [[nodiscard]] const std::string& LayerName() const;

    void SetPositionAndSpeed(float position, float speed);
    // Takes a copy of the pattern, keeping only the slots whose names match a template.
    void SetDisplaySequence(const ScrollingBackgroundLayerDisplaySequence& dispSeq);
    // Everything hidden and back in the pools; the displayed list is emptied.
    void RecycleAllLayerObjects();
    // Recycles everything, moves the layer to position (no movement is owed for the jump) and lets
    // the subclass react. The next frame step refills the screen from there.
    void ResetLayer(float position);
    void DisableLayer();
    void EnableLayer();
    void EnableIfEasterEggLayer();

    [[nodiscard]] ScrollingBackgroundLayerObject*
    GetBackgroundLayerObjectMatchingName(const std::string& name);
    void AddOjectToDisplayedObjects(Engine::SceneObject& instance, int InUseIndex, bool InsertInFront);
    // Where the previous instance's right edge / the next instance's left edge would be for an
    // instance of slot currentIndex at posX.
    [[nodiscard]] float CalculateMinX(float posX, int currentIndex) const;
    [[nodiscard]] float CalculateMaxX(float posX, int currentIndex) const;
    [[nodiscard]] bool IsObjectOffScreen(float left, float right) const;
    [[nodiscard]] bool IsDisplaySequenceOnScreen() const;
    // Fills the screen from the displayed instances' ends (or from scratch when none is displayed).
    void AddObjectsToScene(float minX, float maxX);

    [[nodiscard]] bool IsActiveLayer() const { return activeLayer; }
    [[nodiscard]] float CurrentPosition() const { return currentPosition; }
    [[nodiscard]] float CurrentSpeed() const { return currentSpeed; }
    [[nodiscard]] float ScreenLeft() const { return screenLeft; }
    [[nodiscard]] float ScreenRight() const { return screenRight; }
    [[nodiscard]] float DisplaySequenceWidth() const { return displaySequenceWidth; }
    // The pattern as taken (matched slots only, spacing derived), or none.
    [[nodiscard]] const std::optional<ScrollingBackgroundLayerDisplaySequence>& DisplaySequence() const {
        return displaySequence;
    }
    [[nodiscard]] const std::vector<ScrollingBackgroundDisplayedLayerObject>& DisplayedObjects() const {
        return displayedObjects;
    }

    float ScrollSpeed = 1.0f;
    float AutoMoveSpeed = 0.0f;
    bool IsEasterEggLayer = false;
    bool ObjectCreationDestructionExternallyManaged = false;
    std::vector<ScrollingBackgroundLayerObject> AssociatedLayerObjectList;
    // One entry per slot of the pattern, in slot order; entries point into AssociatedLayerObjectList.
    std::vector<ScrollingBackgroundLayerObject*> InUseLayerObjectList;

protected:
    void Awake() override;
    // Subclasses that override Start or Update call these too.
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // Hooks for subclasses, empty here.
    virtual void OnResetLayer() {}
    virtual void OnDisplaySequenceSet() {}
    virtual void OnObjectAddedToScene(const ScrollingBackgroundDisplayedLayerObject& /*dlo*/) {}
    virtual void OnUpdateComplete() {}
    virtual void OnAwake() {}

    // The frame step, with the frame time it drifts by.
    void StepFrame(float deltaTime);

    ScrollingBackgroundController* backgroundController = nullptr;
    std::optional<ScrollingBackgroundLayerDisplaySequence> displaySequence;
    float displaySequenceWidth = 0.0f;
    std::vector<ScrollingBackgroundDisplayedLayerObject> displayedObjects;
    std::vector<ScrollingBackgroundDisplayedLayerObject> displayedObjectsRecycleQueue;
    float currentPosition = 0.0f;
    float currentSpeed = 0.0f;
    float lastUpdatedPosition = 0.0f;
    float screenLeft = 0.0f;
    float screenRight = 0.0f;
    float layerLeft = LAYER_BOUND_NONE;
    float layerRight = -LAYER_BOUND_NONE;
    bool activeLayer = false;

private:
    friend class ScrollingBackgroundController;

    // Half the largest float: the layer has no course bounds.
    static constexpr float LAYER_BOUND_NONE = 1.7014117e38f;
    // A first placement this far from the origin is treated as lost and starts at 0 instead.
    static constexpr float FIRST_START_HIGHEST = 3.4028233e32f;
    static constexpr float FIRST_START_LOWEST = -1e7f;

    void MeasureScreen();
    void DeriveSpacing(ScrollingBackgroundSpacingDefinition& slot,
                       const ScrollingBackgroundLayerObject& object) const;
    [[nodiscard]] bool IsWithinCourse(float coursePosition) const;
    // Slot i's right room plus the next slot's left room: the distance from one origin to the next.
    [[nodiscard]] float StepToNext(int index) const;
    // Places an instance of slot index at world x and adds it at one end.
    void PlaceInstance(int index, float x, bool InsertInFront);
    void ReserveForEveryInstance();
    void PlaceFirstInstance(float& minX, float& maxX);
    void ForgetController() { backgroundController = nullptr; }
};

} // namespace Orvalis::Gaming2D::ScrollingBackground
