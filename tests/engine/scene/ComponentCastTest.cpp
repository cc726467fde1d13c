/*
 * Checks that ComponentCast returns the same pointer as dynamic_cast for base, derived, unrelated
 * and multiply derived component classes, both on the first question and when the answer is
 * already remembered.
 */
#include "engine/scene/ComponentCast.h"

#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

using namespace Engine;

namespace {

class Marker : public Component {};
class SpecialMarker : public Marker {};
class Other : public Component {};
// The component is not its first base: a cast has to move the pointer.
class Counted {
public:
    virtual ~Counted() = default;
    int count = 0;
};
// A Component pointer and a CountedMarker pointer to the same object hold different addresses
// here, so remembering only whether a cast succeeds would not be enough.
class CountedMarker : public Counted, public Marker {};

template <typename T> void ExpectSameAsDynamicCast(const std::vector<Component*>& components) {
    for (Component* component : components) {
        EXPECT_EQ(ComponentCast<T>(component), dynamic_cast<T*>(component))
            << typeid(*component).name() << " as " << typeid(T).name();
    }
}

} // namespace

TEST(ComponentCast, AnswersAsDynamicCastForEveryClassAskedAgain) {
    Scene scene;
    SceneObject& object = scene.CreateObject("object");
    // Marker is added twice: both objects share a class and so a remembered answer, yet each cast
    // must return its own object.
    const std::vector<Component*> components{
        &object.AddComponent<Marker>(), &object.AddComponent<SpecialMarker>(), &object.AddComponent<Other>(),
        &object.AddComponent<CountedMarker>(), &object.AddComponent<Marker>()};
    // The second round is answered from what the first remembered.
    for (int round = 0; round < 2; ++round) {
        ExpectSameAsDynamicCast<Marker>(components);
        ExpectSameAsDynamicCast<SpecialMarker>(components);
        ExpectSameAsDynamicCast<Other>(components);
        ExpectSameAsDynamicCast<CountedMarker>(components);
        ExpectSameAsDynamicCast<const Marker>(components);
    }
    // Null gives null, as with dynamic_cast, and has no class to look up.
    EXPECT_EQ(ComponentCast<Marker>(static_cast<Component*>(nullptr)), nullptr);
}
