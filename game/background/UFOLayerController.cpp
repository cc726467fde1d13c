/*
 * A new multiple of the streak interval starts a routine that flies the UFO out to the left and
 * back. It only sets AutoMoveSpeed for each leg and then watches the position to know when that
 * leg is over. The scale s runs through the whole flight, multiplying the distances beyond the
 * screen edges as well as the speeds. The reset makes ready for the first flight, and the hook for
 * added objects sets the height to suit the camera.
 */
#include "game/background/UFOLayerController.h"

#include "engine/Log.h"
#include "engine/camera/Camera.h"
#include "engine/rendering/SpriteRenderer.h"
#include "engine/scene/Scene.h"

namespace Zintra {

namespace {
constexpr const char* ROUTINE = "UFO";
}

void UFOLayerController::DescribeFields(Engine::FieldVisitor& fields) {
    fields.Field("defaultOrthographicSize", defaultOrthographicSize);
    fields.Field("UFOHoverOverQuibSeconds", UFOHoverOverQuibSeconds);
    fields.Field("CorrectPiSequenceIntervalForEgg", CorrectPiSequenceIntervalForEgg);
    fields.Field("BigUFOSortingOrderOffset", BigUFOSortingOrderOffset);
}

void UFOLayerController::OnResetLayer() {
    eggShowing = false;
    currentCorrectSequence = 0;
    lastEggSequence = 0;
    StopAllRoutines();
    ReserveRoutines(1);
    if (HasPattern()) {
        const std::vector<Engine::SpriteRenderer*> sprites =
            SlotObject().BackgroundLayerObject->GetComponentsInChildren<Engine::SpriteRenderer>(true);
        for (Engine::SpriteRenderer* sprite : sprites) {
            sprite->readyAlsoScaled = BIG_UFO_SCALE;
        }
        // Room for every sprite's order now, so that recording them during the first flight does
        // not have to allocate.
        templateSortingOrders.reserve(sprites.size());
    }
}

// Like the clouds, the UFO keeps its distance from the top of the screen in proportion to the
// camera size chosen at start-up.
void UFOLayerController::OnObjectAddedToScene(
    const Orvalis::Gaming2D::ScrollingBackground::ScrollingBackgroundDisplayedLayerObject& dlo) {
    if (dlo.InUseIndex < 0 || dlo.InUseIndex >= static_cast<int>(InUseLayerObjectList.size())) {
        Engine::Log::Error("InUseIndex for background layer object out of range - UFO layer controller.");
        return;
    }
    const Engine::Camera* camera = Engine::Camera::Main(GetScene());
    const float size = camera != nullptr ? camera->OrthographicSize() : defaultOrthographicSize;
    const float templateHeight =
        InUseLayerObjectList[static_cast<size_t>(dlo.InUseIndex)]->OriginalPosition.y;
    Engine::SceneObject& ufo = *dlo.displayedInstance;
    Engine::Vector3 position = ufo.Position();
    // Scales the gap to the top edge with the camera. With default size 5 and template height 3
    // the gap is 2; at size 10 it becomes 4 and the UFO sits at 6. At the default size the
    // template height comes out unchanged.
    position.y = size - (defaultOrthographicSize - templateHeight) * (size / defaultOrthographicSize);
    ufo.SetPosition(position);
    ufo.SetRotation(0.0f);
}

void UFOLayerController::OnUpdateComplete() {
    if (IsNewTrigger(currentCorrectSequence, CorrectPiSequenceIntervalForEgg, lastEggSequence) &&
        HasPattern()) {
        // A flight still under way is stopped first, since two routines would both be setting
        // AutoMoveSpeed.
        StopAllRoutines();
        StartRoutine(ROUTINE, Fly(currentCorrectSequence));
    }
}

// Visited in place rather than listed: a UFO flies by in the middle of a race.
void UFOLayerController::SetSortingOrders(Engine::SceneObject& ufo, bool big) {
    // The first UFO shown is the template itself, still as the scene placed it.
    const bool first = templateSortingOrders.empty();
    // Counts sprites only, so each one meets the order recorded for it as long as the hierarchy
    // order stays the same.
    size_t index = 0;
    ufo.VisitComponentsInChildren(true, [&](Engine::Component& component) {
        auto* renderer = dynamic_cast<Engine::SpriteRenderer*>(&component);
        if (renderer == nullptr) {
            return false;
        }
        if (first) {
            templateSortingOrders.push_back(renderer->sortingOrder);
        }
        if (index < templateSortingOrders.size()) {
            // Worked out from the recorded order, not the current one, so the offset cannot pile
            // up: order 2 becomes 6 on a big flight and 2 again on the next small one.
            renderer->sortingOrder = templateSortingOrders[index] + (big ? BigUFOSortingOrderOffset : 0);
        }
        ++index;
        return false;
    });
}

Engine::Routine UFOLayerController::Fly(int sequence) {
    eggShowing = true;
    // Big on every second multiple: 100, 200, … with the interval 50.
    const bool big = (sequence / CorrectPiSequenceIntervalForEgg) % 2 == 0;
    const float s = big ? BIG_UFO_SCALE : 1.0f;
    const float startX = screenRight + Slot().leftCtoCSpace * s;
    const float goneLeftX = screenLeft - Slot().rightCtoCSpace * s;
    Engine::SceneObject& ufo = ShowInstance(startX, big ? BIG_UFO_DEPTH : SlotObject().OriginalPosition.z, s);
    SetSortingOrders(ufo, big);
    AutoMoveSpeed = -FLYING_SPEED * s;

    // A coarse check is enough here because the turning point already lies beyond the screen edge.
    while (activeLayer && ufo.Position().x > goneLeftX) {
        co_await Engine::WaitSeconds{CHECK_SECONDS};
    }
    AutoMoveSpeed = RETURN_SPEED * s;
    if (big) {
        // The Quib runs in the middle of the screen.
        while (activeLayer && ufo.Position().x < 0.0f) {
            co_await Engine::NextFrame{};
        }
        AutoMoveSpeed = 0.0f;
        co_await Engine::WaitSeconds{UFOHoverOverQuibSeconds};
        AutoMoveSpeed = RETURN_SPEED * s;
    }
    while (activeLayer && ufo.Position().x < startX) {
        co_await Engine::WaitSeconds{CHECK_SECONDS};
    }
    RemoveInstance();
}

} // namespace Zintra
