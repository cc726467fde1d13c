// The game's panel templates (assets/scenes/game-panels.json): every screen the controller takes
// from the user interface manager, with the elements it finds by name, laid out so that every
// button and text stays on screen on ordinary, tall and 4:3 portrait screens.
//
// Set ZINTRA_SCREENSHOT_DIR to a folder to get a picture of every panel at each size.

#include "engine/camera/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/serialization/SceneFile.h"
#include "engine/ui/Button.h"
#include "engine/ui/DisplayComponentTypes.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/sound/SoundComponentTypes.h"
#include "library/ui/PanelController.h"
#include "library/ui/UserInterfaceComponentTypes.h"
#include "library/ui/UserInterfaceManager.h"
#include "platform/sdl/RenderingServices.h"
#include "platform/sdl/SceneScreenshot.h"
#include "tests/common/LogCapture.h"
#include "tests/common/TestAssets.h"
#include "tests/game/screens/PanelsWithoutController.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <map>
#include <vector>

namespace {

using Orvalis::UserInterface::PanelSystem::PanelController;
using Orvalis::UserInterface::PanelSystem::UserInterfaceManager;

// Each screen and the element names the game's wiring uses on it.
const std::map<std::string, std::vector<std::string>>& Screens() {
    // Built on the first call and shared by every later one. A std::map hands the screens out in
    // name order, FirstPlayPanel first, not in the order written here. A screen with an empty
    // list, such as RaceFinishedPanel, still has to be registered and still goes through the
    // layout checks.
    static const std::map<std::string, std::vector<std::string>> screens = {
        {"TitleScreen",
         {"TrainingButton", "RaceButton", "CustomizeButton", "TopScoresButton", "QuibPointsContainer",
          "QuibPointsText", "SoundSwitchButton"}},
        {"RaceSelectPanel",
         {"MainMenuButton", "RACE0", "RACE0Button", "RACE1", "RACE1Button", "RACE2", "RACE2Button", "RACE3",
          "RACE3Button", "RACE4", "RACE4Button", "RACE5", "RACE5Button"}},
        {"GameUIPanel",
         {"Key0Button", "Key1Button", "Key2Button", "Key3Button", "Key4Button", "Key5Button", "Key6Button",
          "Key7Button", "Key8Button", "Key9Button", "TrainingSettingsButton"}},
        {"RacePausedPanel", {"UnPauseButton", "MainMenuButton", "SoundSwitchButton"}},
        {"RaceFinishedPanel", {}},
        {"NewRaceRecordPanel", {"RecordDetailsText", "NextButton"}},
        {"RaceCompletePanel", {"RaceDetails", "QuibPointsEarned", "MainMenuButton", "RaceAgainButton"}},
        {"HowToPlayPanel", {"RaceTypesButton", "CloseButton"}},
        {"RaceTypesPanel", {"BackButton", "CloseButton"}},
        {"TrainingMenuPanel", {"MainMenuButton", "HowToPlayButton", "LearnPiButton"}},
        {"TrainingConfigurationPanel",
         {"ChangeStartPiPanelButton", "ChangePiPeekCountPanelButton", "ExitTrainingButton", "CancelButton"}},
        {"StartingPiDigitSelectionPanel", {"PiDigitsInputField", "ApplyButton", "CancelButton"}},
        {"PiDigitPeekSelectionPanel", {"PiDigitsPeekInputField", "ApplyButton", "CancelButton"}},
        {"FirstPlayPanel", {"HowToPlayButton", "MainMenuButton"}},
        {"StartUpTipsPanel", {"TipText"}},
        {"RatingPanel", {"LaterButton", "RatingButton"}},
        {"GameUpdateNotificationPanel", {"UpdateButton", "CancelButton"}},
        {"ShareLinkPanel", {"CloseButton", "GooglePlayButton", "AppStoreButton"}},
        {"QuibPointsRewardNotificationPanel", {"CloseButton", "RewardPointsText"}},
        {"MessageBoxPanel", {"TitleText", "MessageText", "ImageContainer"}},
    };
    return screens;
}

// The test parameter, in pixels. It sets the screen the layout is made for, the bounds that
// elements are measured against and the size in each picture's file name.
struct ScreenSize {
    int width;
    int height;
};

// GoogleTest builds a new fixture for each test at each size, so no panel, colour or scenery state
// passes from one test to another. Within a test the scene is shared, which is why the loops below
// close each panel before they show the next.
class GamePanelsSceneTest : public ::testing::TestWithParam<ScreenSize> {
protected:
    // The component types are registered before any scene text is loaded, because scene files name
    // their components by type. The screen size is also set before loading, so that the first
    // frame already lays the panels out for the size under test.
    void SetUp() override {
        Engine::DisplayComponentTypes::Register();
        Orvalis::UserInterface::UserInterfaceComponentTypes::Register();
        Zintra::SoundComponentTypes::Register();
        scene.Input().SetScreenSize(GetParam().width, GetParam().height);
        Engine::SceneFile::LoadText(scene, R"({"objects": [{"name": "Main Camera", "position": [0, 0, -10],
            "components": [{"type": "Camera", "orthographicSize": 5, "backgroundColor": "#8FD3FF"}]}]})",
                                    "camera.json");
        // The listeners are taken out of the JSON text before it is loaded, so the file on disk
        // stays as it is and the buttons keep everything except their click wiring.
        Engine::SceneFile::LoadText(scene,
                                    TestSupport::WithoutControllerListeners(TestSupport::AssetDirectory() /
                                                                            "scenes/game-panels.json"),
                                    "game-panels.json");
        scene.RunFrame(FRAME);
        manager = &UserInterfaceManager::Instance(scene);
    }

    // The record panel is seen over the trophy scenery on black, as the game shows it.
    PanelController& Show(const std::string& name) {
        // The name must be one the manager can supply: the expectation only reports a null panel,
        // and the pointer is used further down.
        PanelController* panel = manager->GetPanelInstance(name);
        EXPECT_NE(panel, nullptr) << name;
        const bool trophy = name == "NewRaceRecordPanel";
        // Scenery and background are set on every call, not just for the record panel, so that a
        // screen shown after it gets the sky back and loses the trophy.
        scene.Find("TrophyScenery")->SetActive(trophy);
        scene.Find("Main Camera")->GetComponent<Engine::Camera>()->backgroundColor =
            trophy ? Engine::Color::Black() : SKY;
        panel->ShowPanel(true);
        // The frame lets the layout settle with the panel up, so that callers can measure
        // rectangles or draw as soon as this returns.
        scene.RunFrame(FRAME);
        return *panel;
    }

    static constexpr float FRAME = 1.0f / 60.0f;
    // The same colour as the #8FD3FF the camera is loaded with: 0x8F is 143, and 143 / 255 is
    // about 0.561; 0xD3 is 211, and 211 / 255 is about 0.827. Change both together, or the
    // background will differ between the first frame and the first shown panel.
    static constexpr Engine::Color SKY{0.561f, 0.827f, 1.0f, 1.0f};
    TestSupport::LogCapture log;
    Engine::Scene scene;
    UserInterfaceManager* manager = nullptr;
};

TEST_P(GamePanelsSceneTest, EveryScreenIsRegisteredWithTheElementsTheGameFindsByName) {
    for (const auto& [name, elements] : Screens()) {
        // This asks for the registered panel itself and shows nothing. The assertion below is
        // fatal because the element search goes through the pointer.
        PanelController* panel = manager->GetRegisteredPanelFromName(name);
        ASSERT_NE(panel, nullptr) << name;
        for (const std::string& element : elements) {
            // A missing element does not end the test, so one run lists everything that is missing
            // from every screen.
            EXPECT_NE(panel->Owner().FindDescendant(element), nullptr) << name << " has no " << element;
        }
    }
}

// What reads badly first is what falls off the edge: every visible button, text and field of
// every screen lies inside the screen.
TEST_P(GamePanelsSceneTest, EveryScreenKeepsItsButtonsAndTextsOnScreen) {
    Engine::Sdl::RenderingServices services(TestSupport::AssetDirectory() / "sprites",
                                            "/usr/share/fonts/truetype/dejavu");
    Engine::Sdl::SceneScreenshot screenshot(services);
    const char* pictures = std::getenv("ZINTRA_SCREENSHOT_DIR");
    const auto width = static_cast<float>(GetParam().width);
    const auto height = static_cast<float>(GetParam().height);
    for (const auto& [name, elements] : Screens()) {
        PanelController& panel = Show(name);
        for (Engine::RectTransform* rect :
             panel.Owner().GetComponentsInChildren<Engine::RectTransform>(false)) {
            Engine::SceneObject& object = rect->Owner();
            const auto* label = object.GetComponent<Engine::Text>();
            // Only what a player presses, fills in or reads is held to the screen edges; a plain
            // picture may run past them. A text with nothing in it is left out too, since it has
            // no letters to lose.
            const bool shown = object.GetComponent<Engine::Button>() != nullptr ||
                               object.GetComponent<Engine::InputField>() != nullptr ||
                               (label != nullptr && !label->text.empty());
            if (!shown || &object == &panel.Owner()) {
                continue;
            }
            const Engine::Rect area = rect->ScreenRect();
            // Half a pixel of slack absorbs rounding in the layout. On a screen 1080 wide a right
            // edge at 1080.4 passes and one at 1080.6 fails.
            EXPECT_TRUE(area.x >= -0.5f && area.y >= -0.5f && area.XMax() <= width + 0.5f &&
                        area.YMax() <= height + 0.5f)
                << name << "/" << object.Name() << " at " << area.x << "," << area.y << " size " << area.width
                << "x" << area.height;
        }
        if (pictures != nullptr) {
            // The file name joins screen and size, as in TitleScreen-1080x1920.png, so the three
            // sizes can share one folder without overwriting each other.
            EXPECT_TRUE(screenshot.Save(scene, std::filesystem::path(pictures) /
                                                   (name + "-" + std::to_string(GetParam().width) + "x" +
                                                    std::to_string(GetParam().height) + ".png")));
        }
        panel.ClosePanel(true);
        // Sixty frames of 1/60 s give the closing panel one second to go away before the next
        // screen is shown and measured.
        for (int frame = 0; frame < 60; ++frame) {
            scene.RunFrame(FRAME);
        }
    }
}

// The trophy, the podium and the rays are the celebration: the record panel over them must not dim
// them behind a backdrop.
TEST_P(GamePanelsSceneTest, TheTrophyScreenShowsItsSceneryUndimmed) {
    Engine::Sdl::RenderingServices services(TestSupport::AssetDirectory() / "sprites",
                                            "/usr/share/fonts/truetype/dejavu");
    Engine::Sdl::SceneScreenshot screenshot(services);
    const auto* camera = scene.Find("Main Camera")->GetComponent<Engine::Camera>();
    std::vector<std::pair<int, int>> points;
    for (const char* part : {"TrophyScenery/Cup", "TrophyScenery/Podium", "TrophyScenery/Rays"}) {
        // The coordinates are cut to whole pixels. On a screen 1920 high, y = 0.4 becomes row 1919
        // and y = 1919.5 becomes row 0; the extra -1 keeps both ends inside the picture.
        const Engine::Vector3 at = camera->WorldToScreenPoint(scene.Find(part)->Position());
        // Screen points count up from the bottom, pictures from the top.
        points.emplace_back(static_cast<int>(at.x), GetParam().height - 1 - static_cast<int>(at.y));
    }

    // The scenery as the trophy screen shows it, before any panel is up.
    scene.Find("TrophyScenery")->SetActive(true);
    // The same black that Show sets for the record panel, so that the panel is the only thing that
    // differs between the two pictures.
    scene.Find("Main Camera")->GetComponent<Engine::Camera>()->backgroundColor = Engine::Color::Black();
    scene.RunFrame(FRAME);
    screenshot.Draw(scene);
    std::vector<SDL_Color> alone;
    for (const auto& [x, y] : points) {
        // These reference colours have to be read before Show puts the panel up, as the second
        // drawing replaces what the canvas holds.
        alone.push_back(screenshot.Canvas()->PixelAt(x, y));
    }

    Show("NewRaceRecordPanel");
    screenshot.Draw(scene);
    for (size_t i = 0; i < points.size(); ++i) {
        const SDL_Color shown = screenshot.Canvas()->PixelAt(points[i].first, points[i].second);
        // The match is exact, without tolerance: a half-transparent black backdrop would turn a
        // channel of 200 into about 100 and be caught. Alpha is not compared.
        EXPECT_TRUE(shown.r == alone[i].r && shown.g == alone[i].g && shown.b == alone[i].b)
            << "at " << points[i].first << "," << points[i].second << ": " << int(shown.r) << ","
            << int(shown.g) << "," << int(shown.b) << " instead of " << int(alone[i].r) << ","
            << int(alone[i].g) << "," << int(alone[i].b);
    }
}

// A panel over the title screen either hides a line of the title or leaves it whole: letters cut
// by the panel's edge read as a glitch.
TEST_P(GamePanelsSceneTest, NoTitleLinePeeksOutFromUnderAPanel) {
    for (const char* name :
         {"FirstPlayPanel", "TrainingMenuPanel", "HowToPlayPanel", "RaceTypesPanel", "RaceSelectPanel",
          "StartUpTipsPanel", "RatingPanel", "GameUpdateNotificationPanel", "ShareLinkPanel",
          "QuibPointsRewardNotificationPanel", "MessageBoxPanel"}) {
        // The title is shown again in each round because the end of the loop closes both panels.
        // It goes up before the panel that is meant to cover it.
        PanelController& title = Show("TitleScreen");
        PanelController& panel = Show(name);
        const Engine::Rect cover = panel.Owner().GetComponent<Engine::RectTransform>()->ScreenRect();
        for (Engine::Text* text : title.Owner().GetComponentsInChildren<Engine::Text>(false)) {
            // With a start position of 0, rfind can match only at the beginning, so this is a
            // prefix test. It keeps the texts whose parent's name starts with Logo, such as
            // LogoMULTRESPORT_HD, and passes over button labels and other texts.
            if (text->Owner().Parent()->Name().rfind("Logo", 0) != 0) {
                continue;
            }
            // The letters of a line stand about its font size tall, in the middle of its box.
            auto* rect = text->Owner().GetComponent<Engine::RectTransform>();
            const Engine::Rect box = rect->ScreenRect();
            // box.height / sizeDelta.y is the number of screen pixels per layout unit, so
            // sizeDelta.y must not be zero. With font size 100, a layout height of 200 and a box
            // 150 pixels high, the letters are 75 pixels tall and half is 37.5.
            const float half = text->fontSize * box.height / rect->sizeDelta.y / 2;
            const float top = box.y + box.height / 2 - half;
            const float bottom = box.y + box.height / 2 + half;
            // For letters from 300 to 375, an edge at 340 cuts them while one at exactly 300 or
            // 375 does not. A line wholly under the panel passes, as both edges lie outside it.
            // Only the upper and lower edges are tested.
            const auto cuts = [&](float edge) { return edge > top && edge < bottom; };
            EXPECT_FALSE(cuts(cover.y) || cuts(cover.YMax()))
                << name << " cuts " << text->Owner().Name() << " (" << text->text << ")";
        }
        panel.ClosePanel(true);
        title.ClosePanel(true);
        for (int frame = 0; frame < 60; ++frame) {
            scene.RunFrame(FRAME);
        }
    }
}

// Buttons of one width stacked in one column read as one set when their labels share a size; a
// taller button may stand out, its letters do not.
TEST_P(GamePanelsSceneTest, TheButtonLabelsOfAColumnShareOneSize) {
    for (const auto& [name, elements] : Screens()) {
        PanelController& panel = Show(name);
        // The key is the button's centre and width in whole pixels: a button at x 340 and 400 wide
        // falls under {540, 400}. Rounding keeps tiny layout differences from splitting a column.
        // Height is not part of the key, so a taller button is still compared with its neighbours.
        std::map<std::pair<int, int>, std::vector<const Engine::Text*>> columns;
        for (const Engine::Button* button : panel.Owner().GetComponentsInChildren<Engine::Button>(false)) {
            const auto* label = button->Owner().GetComponentInChildren<Engine::Text>(false);
            // A button without a text, such as one that is only an icon, has no label to compare.
            if (label == nullptr) {
                continue;
            }
            const Engine::Rect area = button->Owner().GetComponent<Engine::RectTransform>()->ScreenRect();
            columns[{static_cast<int>(std::lround(area.x + area.width / 2)),
                     static_cast<int>(std::lround(area.width))}]
                .push_back(label);
        }
        for (const auto& [column, labels] : columns) {
            for (const Engine::Text* label : labels) {
                // Every label is compared with the first of its column, so a column of one passes
                // by itself. The labels are pointers into the panel and are read before it is
                // closed.
                EXPECT_EQ(label->fontSize, labels.front()->fontSize)
                    << name << ": " << label->text << " (" << label->fontSize << ") beside "
                    << labels.front()->text << " (" << labels.front()->fontSize << ")";
            }
        }
        panel.ClosePanel(true);
        for (int frame = 0; frame < 60; ++frame) {
            scene.RunFrame(FRAME);
        }
    }
}

TEST_P(GamePanelsSceneTest, TitleLogoHasOneVariantForTheScreenShape) {
    PanelController& title = Show("TitleScreen");
    // The sizes below fall clearly on either side of 1.9: 1920 / 1080 is about 1.78 and 1920 /
    // 1440 about 1.33, which take the HD logo, while 2340 / 1080 is about 2.17 and takes the other
    // one.
    const bool tall = static_cast<float>(GetParam().height) / static_cast<float>(GetParam().width) >= 1.9f;
    EXPECT_EQ(title.Owner().FindChild("LogoMULTRESPORT_IPHONEX")->ActiveSelf(), tall);
    EXPECT_EQ(title.Owner().FindChild("LogoMULTRESPORT_HD")->ActiveSelf(), !tall);
}

// The last argument names each run by its size, such as 1080x2340, in place of a bare index.
// GoogleTest accepts only letters, digits and underscores there, and each name must be unique.
INSTANTIATE_TEST_SUITE_P(PortraitScreens, GamePanelsSceneTest,
                         ::testing::Values(ScreenSize{1080, 1920}, ScreenSize{1080, 2340},
                                           ScreenSize{1440, 1920}),
                         [](const auto& info) {
                             return std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height);
                         });

} // namespace
