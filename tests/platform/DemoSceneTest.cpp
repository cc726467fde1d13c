/*
 * Draws the demo scene without a window and checks the picture by its colours. The scene file is
 * read as JSON, cut down to the component types the registry knows, loaded, run for one frame and
 * drawn onto a canvas. The places to check come mostly from the screen rectangles of named
 * objects, so they follow the layout instead of fixed coordinates.
 */
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/serialization/ComponentRegistry.h"
#include "engine/serialization/SceneFile.h"
#include "engine/ui/DisplayComponentTypes.h"
#include "engine/ui/RectTransform.h"
#include "platform/sdl/SceneScreenshot.h"
#include "tests/common/LogCapture.h"
#include "tests/common/TestAssets.h"
#include "tests/platform/PictureChecks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <set>

namespace {

using namespace Engine;

// The demo's display part: the application adds behaviour components this program does not know, and
// wires buttons to them; those are left out here, everything drawn stays.
std::string DisplayPartOf(const std::filesystem::path& file) {
    nlohmann::json scene = nlohmann::json::parse(std::ifstream(file));
    std::set<std::string> dropped;
    // Visits each object before its children, to any depth. A lambda cannot name itself, so walk
    // gets itself as an argument, and its return type is spelled out because the recursive call
    // needs it before it could be deduced.
    const auto forEachObject = [](nlohmann::json& objects, const auto& visit) {
        const auto walk = [&](nlohmann::json& list, const auto& self) -> void {
            for (auto& object : list) {
                visit(object);
                if (object.contains("children")) {
                    self(object["children"], self);
                }
            }
        };
        walk(objects, walk);
    };
    // This pass has to finish before the event targets are looked at, since a button may point to
    // a component that comes later in the file.
    forEachObject(scene["objects"], [&](nlohmann::json& object) {
        if (object.contains("components")) {
            auto& components = object["components"];
            for (auto it = components.begin(); it != components.end();) {
                const std::string type = (*it)["type"];
                if (ComponentRegistry::IsRegistered(type)) {
                    ++it;
                } else {
                    dropped.insert(type);
                    // erase returns the element after the removed one, so the iterator moves on
                    // only when a component is kept.
                    it = components.erase(it);
                }
            }
        }
    });
    // The type is the part after the '#': "A/B#Foo" is dropped if Foo is among the removed types.
    // A target without '#' is kept.
    const auto pointsAtDropped = [&](const nlohmann::json& target) {
        const std::string path = target;
        const size_t hash = path.find('#');
        return hash != std::string::npos && dropped.contains(path.substr(hash + 1));
    };
    forEachObject(scene["objects"], [&](nlohmann::json& object) {
        if (!object.contains("components")) {
            return;
        }
        for (auto& component : object["components"]) {
            for (const std::string event : {"onClick", "onEndEdit"}) {
                // A component without this event gives an empty array and is left as it is.
                const auto& targets = component.value(event + "Targets", nlohmann::json::array());
                // One dropped target removes the whole event, including its other targets. The
                // three lists go together, so no methods or arguments stay behind without targets.
                if (std::any_of(targets.begin(), targets.end(), pointsAtDropped)) {
                    for (const char* part : {"Targets", "Methods", "Arguments"}) {
                        component.erase(event + part);
                    }
                }
            }
        }
    });
    return scene.dump();
}

// The demo scene is what screenshots and the desktop window show first; it must draw in full.
TEST(DemoSceneTest, DrawsSkyWorldAndEveryNamedElement) {
    TestSupport::LogCapture log;
    // Registration has to come before DisplayPartOf, which would otherwise take the display
    // components for unknown ones and remove them.
    DisplayComponentTypes::Register();
    Sdl::RenderingServices services(TestSupport::AssetDirectory() / "sprites",
                                    "/usr/share/fonts/truetype/dejavu");
    Scene scene;
    scene.Input().SetScreenSize(540, 960);
    SceneFile::LoadText(scene, DisplayPartOf(TestSupport::AssetDirectory() / "scenes/demo.json"),
                        "demo.json");
    scene.RunFrame(1.0f / 60.0f);
    Sdl::SceneScreenshot screenshot(services);
    screenshot.Draw(scene);
    const TestSupport::PictureChecks picture(*screenshot.Canvas());

    ASSERT_EQ(screenshot.Canvas()->Width(), 540);
    ASSERT_EQ(screenshot.Canvas()->Height(), 960);
    EXPECT_EQ(picture.HexAt(10, 800), "#8FD3FF");
    const auto area = [&](const char* path) {
        SceneObject* object = scene.Find(path);
        EXPECT_NE(object, nullptr) << path;
        // A missing object is reported above and gives an empty rectangle, so the remaining checks
        // still run instead of following a null pointer.
        return object != nullptr ? object->GetComponent<RectTransform>()->ScreenRect() : Rect{};
    };
    const auto count = [&](const Rect& rect, const char* hex) {
        return picture.CountNear(static_cast<int>(rect.x), static_cast<int>(rect.y),
                                 static_cast<int>(rect.XMax()), static_cast<int>(rect.YMax()), hex);
    };
    const Rect play = area("Canvas/Panel/PlayButton");
    // More than half of the button's area has to be orange, which leaves room for the label and
    // the edges.
    EXPECT_GT(count(play, "#FF9F1C"), play.width * play.height / 2) << "the button face is orange";
    EXPECT_GT(count(area("Canvas/Panel/PlayButton/Label"), "#FFFFFF"), 200) << "PLAY is written on it";
    EXPECT_GT(count(area("Canvas/Panel/StatusText"), "#243B53"), 200) << "the status line is written";
    const Rect placeholder = area("Canvas/Panel/NameField/Placeholder");
    // Only the middle 60 percent of the height is counted: a placeholder 50 pixels high is checked
    // from 10 to 40.
    const Rect inside{placeholder.x, placeholder.y + placeholder.height * 0.2f, placeholder.width,
                      placeholder.height * 0.6f};
    EXPECT_GT(count(inside, "#9FB3C8"), 150) << "the empty field shows its placeholder";

    const bool spriteMissing = std::any_of(log.Lines().begin(), log.Lines().end(), [](const auto& line) {
        return line.text.find("cannot be drawn") != std::string::npos;
    });
    EXPECT_FALSE(spriteMissing);
}

} // namespace
