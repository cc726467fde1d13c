/*
 * Tests the object hierarchy of a Scene: sibling order, transforms that pass through parents,
 * lookup by path and by component type, and activity that depends on ancestors. Each test builds
 * its own Scene, so nothing carries over from one to the next. Lookups are compared by address,
 * which proves that the very object or component was found and not a similar one.
 */
#include "engine/scene/Scene.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>

using namespace Engine;
using testing::ElementsAre;

namespace {
class Marker : public Component {};
// Derives from Marker so that a lookup for Marker can be shown to match subclasses too.
class SpecialMarker : public Marker {};
class Other : public Component {};

// Joins the names in sibling order, so with one-letter names a whole order fits into a string such
// as "bcda".
std::string ChildNames(const SceneObject& parent) {
    std::string names;
    for (const SceneObject& child : parent.Children()) {
        names += child.Name();
    }
    return names;
}

// Compares with a tolerance because rotating and scaling in float leaves small rounding errors.
void ExpectNear(Vector3 actual, Vector3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}
} // namespace

TEST(SiblingOrder, MovesKeepEveryOtherSiblingInOrder) {
    struct Case {
        const char* move;
        int to;
        const char* expected;
    };
    // index -1 means SetAsLastSibling, -2 SetAsFirstSibling; indexes outside the list are clamped.
    for (const Case& c :
         {Case{"a", -1, "bcda"}, Case{"d", -2, "dabc"}, Case{"b", 2, "acbd"}, Case{"c", 0, "cabd"},
          Case{"a", 99, "bcda"}, Case{"d", -5, "dabc"}, Case{"b", 1, "abcd"}}) {
        // A new scene for each case, so each move starts from "abcd".
        Scene scene;
        SceneObject& parent = scene.CreateObject("parent");
        for (const char* name : {"a", "b", "c", "d"}) {
            scene.CreateObject(name, &parent);
        }
        SceneObject& moved = *parent.FindChild(c.move);
        if (c.to == -1) {
            moved.SetAsLastSibling();
        } else if (c.to == -2) {
            moved.SetAsFirstSibling();
        } else {
            // The index is the place in the finished list. For b to 2, taking b out leaves "acd",
            // and putting it back at 2 gives "acbd".
            moved.SetSiblingIndex(c.to);
        }
        EXPECT_EQ(ChildNames(parent), c.expected) << c.move << " to " << c.to;
        // Names are one character long, so the position of the letter in the expected string
        // equals the sibling index.
        EXPECT_EQ(moved.SiblingIndex(), static_cast<int>(std::string(c.expected).find(c.move)));
    }
}

TEST(SiblingOrder, RootsHaveASiblingOrderToo) {
    Scene scene;
    scene.CreateObject("a");
    SceneObject& b = scene.CreateObject("b");
    b.SetAsFirstSibling();
    EXPECT_EQ(scene.Roots()[0].Name(), "b");
    EXPECT_EQ(b.SiblingIndex(), 0);
}

TEST(Transform, WorldValuesComposeParentsAndSurviveReparenting) {
    Scene scene;
    SceneObject& parent = scene.CreateObject("parent");
    parent.SetLocalPosition({10.0f, 0.0f, 0.0f});
    parent.SetLocalRotation(90.0f);
    parent.SetLocalScale({2.0f, 2.0f, 1.0f});
    SceneObject& child = scene.CreateObject("child", &parent);
    child.SetLocalPosition({1.0f, 0.0f, 0.0f});
    // The child's (1, 0, 0) is scaled by 2 to (2, 0, 0), turned by 90 degrees to (0, 2, 0) and
    // moved by the parent's (10, 0, 0), which gives (10, 2, 0).
    ExpectNear(child.Position(), {10.0f, 2.0f, 0.0f});
    EXPECT_FLOAT_EQ(child.Rotation(), 90.0f);

    child.SetPosition({12.0f, 0.0f, 0.0f});
    // The same steps backwards: (12, 0, 0) less (10, 0, 0) is (2, 0, 0), turned back by 90 degrees
    // it is (0, -2, 0), and halved it is (0, -1, 0).
    ExpectNear(child.LocalPosition(), {0.0f, -1.0f, 0.0f});

    // By default the world placement is kept, so the rotation of 90 and the scale of 2 that came
    // from the parent become the child's own local values.
    child.SetParent(nullptr);
    ExpectNear(child.Position(), {12.0f, 0.0f, 0.0f});
    EXPECT_FLOAT_EQ(child.LocalRotation(), 90.0f);
    ExpectNear(child.LocalScale(), {2.0f, 2.0f, 1.0f});

    child.SetParent(&parent, false);
    // Local values kept, world ones change.
    ExpectNear(child.LocalPosition(), {12.0f, 0.0f, 0.0f});
    EXPECT_EQ(parent.Child(0).Name(), "child");
}

TEST(Transform, AnObjectCannotBecomeItsOwnDescendant) {
    Scene scene;
    SceneObject& top = scene.CreateObject("top");
    SceneObject& below = scene.CreateObject("below", &top);
    EXPECT_THROW(top.SetParent(&below), std::logic_error);
    EXPECT_THROW(top.SetParent(&top), std::logic_error);
    // The refused calls must leave the hierarchy as it was.
    EXPECT_EQ(below.Parent(), &top);
}

TEST(Lookup, ByNameAndPath) {
    Scene scene;
    SceneObject& canvas = scene.CreateObject("Canvas");
    SceneObject& panel = scene.CreateObject("Panel", &canvas);
    SceneObject& button = scene.CreateObject("Button", &panel);
    panel.SetActive(false);

    EXPECT_EQ(scene.Find("Canvas/Panel/Button"), &button) << "inactive objects are found by path";
    EXPECT_EQ(scene.Find("Canvas"), &canvas);
    EXPECT_EQ(scene.Find("Canvas/Missing"), nullptr);
    EXPECT_EQ(scene.Find("Panel"), nullptr) << "paths start at a root";
    EXPECT_EQ(canvas.FindChild("Panel/Button"), &button);
    EXPECT_EQ(canvas.FindChild("Button"), nullptr) << "direct children only";
    EXPECT_EQ(canvas.FindDescendant("Button"), &button);
    EXPECT_EQ(button.Path(), "Canvas/Panel/Button");
}

TEST(Lookup, ComponentsByTypeAmongActiveAndInactiveObjects) {
    Scene scene;
    SceneObject& root = scene.CreateObject("root");
    SceneObject& hidden = scene.CreateObject("hidden", &root);
    SceneObject& hiddenChild = scene.CreateObject("hiddenChild", &hidden);
    SceneObject& shown = scene.CreateObject("shown", &root);
    // This marker's own object stays active and only the parent is switched off, so the lookups
    // have to consider ancestors too.
    auto& hiddenMarker = hiddenChild.AddComponent<Marker>();
    auto& shownMarker = shown.AddComponent<SpecialMarker>();
    auto& disabledMarker = shown.AddComponent<Marker>();
    // Only the component is disabled here. The lookups below still return it, because they filter
    // by the activity of the object and not by the enabled flag.
    disabledMarker.SetEnabled(false);
    hidden.SetActive(false);

    EXPECT_EQ(root.GetComponentInChildren<Marker>(), &shownMarker) << "base classes match";
    EXPECT_EQ(root.GetComponentInChildren<Marker>(true), &hiddenMarker) << "depth first in hierarchy order";
    EXPECT_THAT(root.GetComponentsInChildren<Marker>(), ElementsAre(&shownMarker, &disabledMarker));
    EXPECT_THAT(root.GetComponentsInChildren<Marker>(true),
                ElementsAre(&hiddenMarker, &shownMarker, &disabledMarker));
    EXPECT_EQ(scene.FindObjectOfType<Marker>(), &shownMarker);
    EXPECT_EQ(scene.FindObjectOfType<Marker>(true), &hiddenMarker);
    // The two are shownMarker and disabledMarker; hiddenMarker would need the flag for inactive
    // objects.
    EXPECT_EQ(scene.FindObjectsOfType<Marker>().size(), 2u);
    EXPECT_EQ(scene.FindObjectOfType<Other>(true), nullptr);
    EXPECT_EQ(hiddenChild.GetComponentInChildren<Marker>(), nullptr) << "inactive in the hierarchy";

    EXPECT_EQ(shown.GetComponent<SpecialMarker>(), &shownMarker);
    EXPECT_THAT(shown.GetComponents<Marker>(), ElementsAre(&shownMarker, &disabledMarker));
    EXPECT_EQ(shownMarker.GetComponent<Other>(), nullptr);

    auto& hiddenOther = hidden.AddComponent<Other>();
    EXPECT_EQ(hiddenChild.GetComponentInParent<Other>(), nullptr);
    EXPECT_EQ(hiddenChild.GetComponentInParent<Other>(true), &hiddenOther);
    EXPECT_EQ(shown.GetComponentInParent<Marker>(), &shownMarker) << "the object itself first";
}

TEST(Activity, ActiveInHierarchyFollowsEveryAncestor) {
    Scene scene;
    SceneObject& a = scene.CreateObject("a");
    SceneObject& b = scene.CreateObject("b", &a);
    SceneObject& c = scene.CreateObject("c", &b);
    c.SetActive(false);
    a.SetActive(false);
    // Changes only c's own flag, since a is still inactive. The flag is remembered and takes
    // effect once a is active again.
    c.SetActive(true);
    EXPECT_FALSE(c.ActiveInHierarchy());
    EXPECT_TRUE(c.ActiveSelf());
    a.SetActive(true);
    EXPECT_TRUE(c.ActiveInHierarchy());
    EXPECT_TRUE(scene.CreateObject("d", &c).ActiveInHierarchy());
    // With b off, e starts inactive in the hierarchy although its direct parent c has its own flag
    // set.
    b.SetActive(false);
    EXPECT_FALSE(scene.CreateObject("e", &c).ActiveInHierarchy());
}
