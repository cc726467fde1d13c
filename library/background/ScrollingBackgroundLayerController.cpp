/*
 * Keeps a repeating pattern of pooled scene objects filled across the screen as the position
 * changes. Awake wraps the owner's children as templates, and SetDisplaySequence matches the
 * pattern's slots to them and works out their spacing. From then on each StepFrame shifts the
 * displayed instances, returns those that left the screen to their pools and fills the gaps at
 * both ends. The fill measures from the first and last entries of displayedObjects, so that list
 * must stay in order from left to right. Pattern bounds are course positions; subtracting
 * currentPosition turns them into screen positions.
 */
#include "library/background/ScrollingBackgroundLayerController.h"

#include "engine/Log.h"
#include "engine/camera/Camera.h"
#include "engine/scene/Scene.h"
#include "library/background/ScrollingBackgroundController.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Orvalis::Gaming2D::ScrollingBackground {

using Sequence = ScrollingBackgroundLayerDisplaySequence;

const std::string& ScrollingBackgroundLayerController::LayerName() const {
    return Owner().Name();
}

void ScrollingBackgroundLayerController::Awake() {
    ScrollSpeed = 1.0f;
    AutoMoveSpeed = 0.0f;
    // This throws when the scene has no controller, and the rest of Awake is then not run.
    backgroundController = &ScrollingBackgroundController::Instance(GetScene());
    backgroundController->RegisterLayerController(*this);
    // InUseLayerObjectList later holds pointers to these elements, so the list must not grow or
    // shrink once a pattern is set.
    AssociatedLayerObjectList.reserve(static_cast<size_t>(Owner().ChildCount()));
    for (Engine::SceneObject& child : Owner().Children()) {
        AssociatedLayerObjectList.emplace_back(child);
    }
    MeasureScreen();
    activeLayer = false;
    OnAwake();
}

void ScrollingBackgroundLayerController::Start() {
    // Measured a second time so that a main camera that appears after this layer's Awake still
    // counts.
    MeasureScreen();
}

void ScrollingBackgroundLayerController::OnDestroy() {
    if (backgroundController != nullptr) {
        backgroundController->UnregisterLayerController(*this);
        backgroundController = nullptr;
    }
}

void ScrollingBackgroundLayerController::MeasureScreen() {
    const Engine::Input& input = Input();
    float orthographicSize = Engine::Camera{}.orthographicSize;
    if (const Engine::Camera* camera = Engine::Camera::Main(GetScene())) {
        orthographicSize = camera->OrthographicSize();
    } else {
        Engine::Log::Warning("ScrollingBackgroundLayerController: no main camera when layer " + LayerName() +
                             " measured the screen; using the default camera size.");
    }
    // Orthographic size is half the visible height. Size 5 on a 1920 by 1080 screen gives a width
    // of about 17.8, so the edges lie near -8.9 and 8.9 before the buffer multiplier is applied.
    const float width = 2.0f * orthographicSize * static_cast<float>(input.ScreenWidth()) /
                        static_cast<float>(input.ScreenHeight());
    screenLeft = -0.5f * width * ScreenEdgeBufferMutiplier;
    screenRight = 0.5f * width * ScreenEdgeBufferMutiplier;
}

void ScrollingBackgroundLayerController::SetPositionAndSpeed(float position, float speed) {
    currentPosition = position;
    currentSpeed = speed;
}

// End-to-end spacing gives gaps between edges, which become distances from the centre here: a
// leftSpace of 1 with a LeftEdge of -2 gives 3, and a rightSpace of 0 with a RightEdge of 2 gives
// 2. Other types already hold centre distances. The type is read from displaySequence, which must
// be set first.
void ScrollingBackgroundLayerController::DeriveSpacing(ScrollingBackgroundSpacingDefinition& slot,
                                                       const ScrollingBackgroundLayerObject& object) const {
    if (displaySequence->SpacingType == Sequence::SPACINGTYPE_PERIODIC_ENDTOEND) {
        slot.leftCtoCSpace = slot.leftSpace - object.LeftEdge;
        slot.rightCtoCSpace = object.RightEdge + slot.rightSpace;
    } else {
        slot.leftCtoCSpace = slot.leftSpace;
        slot.rightCtoCSpace = slot.rightSpace;
    }
}

void ScrollingBackgroundLayerController::SetDisplaySequence(const Sequence& dispSeq) {
    activeLayer = false;
    // These values remain when no slot matches; otherwise the first and last matched slots set the
    // real bounds after the loop.
    layerLeft = LAYER_BOUND_NONE;
    layerRight = -LAYER_BOUND_NONE;
    AutoMoveSpeed = dispSeq.AutoMoveSpeed;
    ScrollSpeed = dispSeq.ScrollSpeed;
    IsEasterEggLayer = dispSeq.isEasterEgg;
    ObjectCreationDestructionExternallyManaged = dispSeq.ObjectCreationDestructionExternallyManaged;
    displaySequence = dispSeq;
    // Displayed entries carry indices into the old slot list, so they have to go before that list
    // is cleared.
    RecycleAllLayerObjects();
    InUseLayerObjectList.clear();
    displaySequenceWidth = 0.0f;

    // Unmatched slots are dropped from the kept pattern as well, so a slot's index always names
    // the same entry in the pattern and in InUseLayerObjectList.
    std::vector<ScrollingBackgroundSpacingDefinition> matchedSlots;
    // The slot is a copy, so the derived spacing is written to the kept pattern and the caller's
    // sequence stays unchanged.
    for (ScrollingBackgroundSpacingDefinition slot : dispSeq.backgroundDefList) {
        ScrollingBackgroundLayerObject* object = GetBackgroundLayerObjectMatchingName(slot.BackgroundName);
        if (object == nullptr) {
            Engine::Log::Error("No game object found that matches the name " + slot.BackgroundName +
                               " in DisplaySequence background name list.");
            continue;
        }
        // A name used twice puts the same template in two slots, and both then draw on its one
        // pool.
        InUseLayerObjectList.push_back(object);
        DeriveSpacing(slot, *object);
        activeLayer = true;
        // The sum is the length of one period: slots of 3 + 2 and 1 + 4 repeat every 10 units.
        displaySequenceWidth += slot.leftCtoCSpace + slot.rightCtoCSpace;
        matchedSlots.push_back(slot);
    }
    displaySequence->backgroundDefList = std::move(matchedSlots);
    if (!InUseLayerObjectList.empty()) {
        layerLeft = displaySequence->MinX + InUseLayerObjectList.front()->LeftEdge;
        layerRight = displaySequence->MaxX + InUseLayerObjectList.back()->RightEdge;
    }
    OnDisplaySequenceSet();
}

void ScrollingBackgroundLayerController::RecycleAllLayerObjects() {
    displayedObjects.clear();
    displayedObjectsRecycleQueue.clear();
    // Instances recycled during scrolling were left active off screen; a reset hides them too.
    for (ScrollingBackgroundLayerObject& object : AssociatedLayerObjectList) {
        object.DeactivateAllLayerObjects();
    }
}

void ScrollingBackgroundLayerController::ResetLayer(float position) {
    RecycleAllLayerObjects();
    currentPosition = position;
    // Moving both positions together makes the next StepFrame see no scrolling. After a reset from
    // 500 to 0 at ScrollSpeed 1, an old value here would push anything placed by OnResetLayer 500
    // units to the right.
    lastUpdatedPosition = position;
    // A layer that shows its instances later (a surprise) has room for them before the race.
    ReserveForEveryInstance();
    OnResetLayer();
}

void ScrollingBackgroundLayerController::DisableLayer() {
    activeLayer = false;
    for (const ScrollingBackgroundDisplayedLayerObject& displayed : displayedObjects) {
        displayed.displayedInstance->SetActive(false);
    }
    for (ScrollingBackgroundLayerObject* object : InUseLayerObjectList) {
        object->DeactivateAllLayerObjects();
    }
    // Every instance is back in its pool now; keeping them listed as displayed would let the next
    // fill hand the same instance out a second time.
    displayedObjects.clear();
    displayedObjectsRecycleQueue.clear();
}

void ScrollingBackgroundLayerController::EnableLayer() {
    activeLayer = true;
    // After DisableLayer this list is empty, so nothing reappears at its old place; the next
    // StepFrame fills the screen afresh, unless creation is managed externally.
    for (const ScrollingBackgroundDisplayedLayerObject& displayed : displayedObjects) {
        displayed.displayedInstance->SetActive(true);
    }
}

void ScrollingBackgroundLayerController::EnableIfEasterEggLayer() {
    if (IsEasterEggLayer && !InUseLayerObjectList.empty()) {
        EnableLayer();
    }
}

ScrollingBackgroundLayerObject*
ScrollingBackgroundLayerController::GetBackgroundLayerObjectMatchingName(const std::string& name) {
    for (ScrollingBackgroundLayerObject& object : AssociatedLayerObjectList) {
        if (object.BackgroundLayerObject->Name() == name) {
            return &object;
        }
    }
    return nullptr;
}

void ScrollingBackgroundLayerController::AddOjectToDisplayedObjects(Engine::SceneObject& instance,
                                                                    int InUseIndex, bool InsertInFront) {
    const ScrollingBackgroundDisplayedLayerObject displayed{&instance, InUseIndex};
    // The caller says which end the instance belongs to, which keeps the list in screen order
    // without sorting.
    if (InsertInFront) {
        displayedObjects.insert(displayedObjects.begin(), displayed);
    } else {
        displayedObjects.push_back(displayed);
    }
    OnObjectAddedToScene(displayed);
}

// Gives the right edge that the left neighbour would have if it were placed now. With posX 0, a
// leftCtoCSpace of 3, and a rightCtoCSpace and RightEdge of 2 on the neighbour, that is 0 - 3 - 2
// + 2 = -3. While this lies right of screenLeft, there is a gap to fill.
float ScrollingBackgroundLayerController::CalculateMinX(float posX, int currentIndex) const {
    const auto& slots = displaySequence->backgroundDefList;
    const int previous = displaySequence->GetPreviousBackgroundIndex(currentIndex);
    return posX - slots[static_cast<size_t>(currentIndex)].leftCtoCSpace -
           slots[static_cast<size_t>(previous)].rightCtoCSpace +
           InUseLayerObjectList[static_cast<size_t>(previous)]->RightEdge;
}

// The mirror image: the left edge the next neighbour would have. With posX 0, a rightCtoCSpace of
// 2, and a leftCtoCSpace of 3 and LeftEdge of -2 on the neighbour, it is 0 + 2 + 3 - 2 = 3.
float ScrollingBackgroundLayerController::CalculateMaxX(float posX, int currentIndex) const {
    const auto& slots = displaySequence->backgroundDefList;
    const int next = displaySequence->GetNextBackgroundIndex(currentIndex);
    return posX + slots[static_cast<size_t>(currentIndex)].rightCtoCSpace +
           slots[static_cast<size_t>(next)].leftCtoCSpace +
           InUseLayerObjectList[static_cast<size_t>(next)]->LeftEdge;
}

bool ScrollingBackgroundLayerController::IsObjectOffScreen(float left, float right) const {
    return right < screenLeft || left > screenRight;
}

bool ScrollingBackgroundLayerController::IsDisplaySequenceOnScreen() const {
    // A pattern spanning 0 to 100 ends at -20 on screen when the position is 120, so with
    // screenLeft at -9 it counts as gone.
    return screenRight >= layerLeft - currentPosition && screenLeft <= layerRight - currentPosition;
}

void ScrollingBackgroundLayerController::Update() {
    StepFrame(Time().DeltaTime());
}

void ScrollingBackgroundLayerController::StepFrame(float deltaTime) {
    if (!activeLayer) {
        return;
    }
    // Moving forward shifts objects left. With AutoMoveSpeed 1, a deltaTime of 0.5, a ScrollSpeed
    // of 0.5 and a position going from 10 to 12, the shift is 0.5 - 1 = -0.5.
    const float delta = AutoMoveSpeed * deltaTime - (currentPosition - lastUpdatedPosition) * ScrollSpeed;
    lastUpdatedPosition = currentPosition;

    float minX = std::numeric_limits<float>::max();
    float maxX = -std::numeric_limits<float>::max();
    // A lone instance is kept even off screen, so the fill has something to measure from. If
    // several all leave in one step, the list empties and PlaceFirstInstance starts again.
    const bool mayRecycle = !ObjectCreationDestructionExternallyManaged && displayedObjects.size() > 1;
    for (const ScrollingBackgroundDisplayedLayerObject& displayed : displayedObjects) {
        Engine::SceneObject& instance = *displayed.displayedInstance;
        Engine::Vector3 position = instance.Position();
        position.x += delta;
        instance.SetPosition(position);
        const ScrollingBackgroundLayerObject& object =
            *InUseLayerObjectList[static_cast<size_t>(displayed.InUseIndex)];
        if (mayRecycle && IsObjectOffScreen(object.GetLeftBound(instance), object.GetRightBound(instance))) {
            // Queued rather than erased, since erasing would upset the loop over the same list.
            // Skipping the rest keeps this instance out of minX and maxX, so the fill measures
            // from those that stay.
            displayedObjectsRecycleQueue.push_back(displayed);
            continue;
        }
        minX = std::min(minX, CalculateMinX(position.x, displayed.InUseIndex));
        maxX = std::max(maxX, CalculateMaxX(position.x, displayed.InUseIndex));
    }

    for (const ScrollingBackgroundDisplayedLayerObject& queued : displayedObjectsRecycleQueue) {
        InUseLayerObjectList[static_cast<size_t>(queued.InUseIndex)]->Recycle(*queued.displayedInstance);
        // Compared by instance, because several displayed entries can share one InUseIndex.
        std::erase_if(displayedObjects, [&queued](const ScrollingBackgroundDisplayedLayerObject& displayed) {
            return displayed.displayedInstance == queued.displayedInstance;
        });
    }
    displayedObjectsRecycleQueue.clear();

    if (IsDisplaySequenceOnScreen() && !ObjectCreationDestructionExternallyManaged) {
        AddObjectsToScene(minX, maxX);
    }
    OnUpdateComplete();
}

bool ScrollingBackgroundLayerController::IsWithinCourse(float coursePosition) const {
    return coursePosition >= displaySequence->MinX && coursePosition <= displaySequence->MaxX;
}

float ScrollingBackgroundLayerController::StepToNext(int index) const {
    const auto& slots = displaySequence->backgroundDefList;
    return slots[static_cast<size_t>(index)].rightCtoCSpace +
           slots[static_cast<size_t>(displaySequence->GetNextBackgroundIndex(index))].leftCtoCSpace;
}

void ScrollingBackgroundLayerController::PlaceInstance(int index, float x, bool InsertInFront) {
    ScrollingBackgroundLayerObject& object = *InUseLayerObjectList[static_cast<size_t>(index)];
    Engine::SceneObject& instance = object.GetAvailableOrCreateInstance();
    // This follows the line above because that call may have made a new instance, which the
    // reserved room has to include before the insert.
    ReserveForEveryInstance();
    instance.SetPosition({x, object.OriginalPosition.y, object.OriginalPosition.z});
    // A pooled instance may come back with the rotation it had when last shown.
    instance.SetRotation(0.0f);
    AddOjectToDisplayedObjects(instance, index, InsertInFront);
}

void ScrollingBackgroundLayerController::ReserveForEveryInstance() {
    // The lists of what is shown never hold more than every instance the pools have made, so with
    // room for all of them a warm layer places and recycles without allocating.
    size_t instances = 0;
    // A template that serves two slots is counted twice, so the total may be more than needed but
    // not less.
    for (const ScrollingBackgroundLayerObject* object : InUseLayerObjectList) {
        instances += object->InUsePool.size() + object->AvailablePool.size();
    }
    displayedObjects.reserve(instances);
    displayedObjectsRecycleQueue.reserve(instances);
}

// Finds the slot to start from when nothing is displayed and reports the new ends through minX and
// maxX. If it places nothing, displayedObjects stays empty, which the caller checks.
void ScrollingBackgroundLayerController::PlaceFirstInstance(float& minX, float& maxX) {
    const float period = displaySequenceWidth;
    const int slotCount = static_cast<int>(InUseLayerObjectList.size());
    // Counts the whole periods behind the position: with MinX 0, a period of 10 and position 37 it
    // is 3, so start becomes 30. The lower limit of 0 holds a position before MinX to the first
    // period.
    const float periods = std::max(0.0f, std::floor((currentPosition - displaySequence->MinX) / period));
    float start = displaySequence->MinX + periods * period;
    if (start > FIRST_START_HIGHEST || start < FIRST_START_LOWEST) {
        start = 0.0f;
    }
    int index = 0;
    for (; index < slotCount; ++index) {
        const ScrollingBackgroundLayerObject& object = *InUseLayerObjectList[static_cast<size_t>(index)];
        // Takes the first slot that overlaps the screen. With start 30, position 37, edges of -2
        // and 2 and a screen from -9 to 9, the object spans -9 to -5 and is chosen.
        if (start + object.RightEdge - currentPosition >= screenLeft &&
            start + object.LeftEdge - currentPosition <= screenRight) {
            break;
        }
        start += StepToNext(index);
    }
    // When no slot overlaps, the loop ends one past the last, and this keeps the index valid for
    // the lookups below.
    index = std::min(index, slotCount - 1);
    // The period holding the runner may end past MaxX (the runner beyond the pattern's end); the
    // pattern places nothing there.
    if (!IsWithinCourse(start)) {
        return;
    }
    const float originalX = InUseLayerObjectList[static_cast<size_t>(index)]->OriginalPosition.x;
    const float x = start - currentPosition + originalX;
    PlaceInstance(index, x, false);
    minX = CalculateMinX(x, index);
    maxX = CalculateMaxX(x, index);
}

void ScrollingBackgroundLayerController::AddObjectsToScene(float minX, float maxX) {
    // Without a positive period the two ends would never move apart and the fill would not end.
    if (!displaySequence || InUseLayerObjectList.empty() || !(displaySequenceWidth > 0.0f) ||
        !std::isfinite(displaySequenceWidth)) {
        return;
    }
    if (displayedObjects.empty()) {
        PlaceFirstInstance(minX, maxX);
        // Both loops below read the front or back of the list, which must not be empty.
        if (displayedObjects.empty()) {
            return;
        }
    }
    while (minX > screenLeft) {
        const ScrollingBackgroundDisplayedLayerObject first = displayedObjects.front();
        const int previous = displaySequence->GetPreviousBackgroundIndex(first.InUseIndex);
        const float x = first.displayedInstance->Position().x - StepToNext(previous);
        // Adding currentPosition turns the screen x into a course position for the test against
        // MinX and MaxX. Instances further out would fail as well, so the loop stops.
        if (!IsWithinCourse(x + currentPosition)) {
            break;
        }
        PlaceInstance(previous, x, true);
        minX = CalculateMinX(x, previous);
    }
    // With one slot, a step of 5, a LeftEdge of -2, screenRight at 9 and the last instance at -7,
    // maxX runs -4, 1, 6, 11, so three instances are placed, at -2, 3 and 8.
    while (maxX < screenRight) {
        const ScrollingBackgroundDisplayedLayerObject last = displayedObjects.back();
        const int next = displaySequence->GetNextBackgroundIndex(last.InUseIndex);
        const float x = last.displayedInstance->Position().x + StepToNext(last.InUseIndex);
        if (!IsWithinCourse(x + currentPosition)) {
            break;
        }
        PlaceInstance(next, x, false);
        maxX = CalculateMaxX(x, next);
    }
}

} // namespace Orvalis::Gaming2D::ScrollingBackground
