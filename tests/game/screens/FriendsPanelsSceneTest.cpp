// The friends panels (assets/scenes/friends-panels.json) over the game's panels, as the game takes
// them from the user interface manager: the friends list with its add-a-friend line, the add-friend
// panel and the player profile with its two-tap removal.
//
// Set ZINTRA_SCREENSHOT_DIR to a folder to get a picture of each panel.

#include "engine/camera/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/serialization/ComponentRegistry.h"
#include "engine/serialization/SceneFile.h"
#include "engine/ui/Button.h"
#include "engine/ui/DisplayComponentTypes.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiGraphics.h"
#include "game/screens/PlayerProfilePanel.h"
#include "game/screens/QuibFriendListPanelController.h"
#include "game/sound/SoundComponentTypes.h"
#include "library/ui/ListViewContentController.h"
#include "library/ui/PanelController.h"
#include "library/ui/UserInterfaceComponentTypes.h"
#include "library/ui/UserInterfaceManager.h"
#include "platform/sdl/RenderingServices.h"
#include "platform/sdl/SceneScreenshot.h"
#include "tests/common/LogCapture.h"
#include "tests/common/TestAssets.h"
#include "tests/game/screens/PanelsWithoutController.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

using Orvalis::UserInterface::PanelSystem::PanelController;
using Orvalis::UserInterface::PanelSystem::UserInterfaceManager;
using Zintra::PlayerProfileDetails;
using Zintra::PlayerProfilePanel;
using Zintra::QuibFriendListPanelController;

// One frame at 60 per second, so Frames(60) lets one second pass in the scene.
constexpr float FRAME = 1.0f / 60.0f;

// Loads the real panel scenes for each test and offers helpers that find panels, rows and texts by
// object name. Renaming an object in the scene files therefore breaks these tests.
class FriendsPanelsSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Component types have to be registered before the scene files that name them are loaded.
        Engine::DisplayComponentTypes::Register();
        Orvalis::UserInterface::UserInterfaceComponentTypes::Register();
        Zintra::SoundComponentTypes::Register();
        Engine::ComponentRegistry::Register<QuibFriendListPanelController>("QuibFriendListPanelController");
        // The same 1080 by 1920 that ExpectOnScreen measures against; change both together.
        scene.Input().SetScreenSize(1080, 1920);
        Engine::SceneFile::LoadText(scene, R"({"objects": [{"name": "Main Camera", "position": [0, 0, -10],
            "components": [{"type": "Camera", "orthographicSize": 5, "backgroundColor": "#8FD3FF"}]}]})",
                                    "camera.json");
        Engine::SceneFile::LoadText(scene,
                                    TestSupport::WithoutControllerListeners(TestSupport::AssetDirectory() /
                                                                            "scenes/game-panels.json"),
                                    "game-panels.json");
        Engine::SceneFile::Load(scene, TestSupport::AssetDirectory() / "scenes/friends-panels.json");
        scene.RunFrame(FRAME);
        manager = &UserInterfaceManager::Instance(scene);
        for (const char* name : {"EditFriendsPanel", "AddFriendPanel", "PlayerProfilePanel"}) {
            Engine::SceneObject* panel = scene.Find(std::string("FriendsPanels/") + name);
            // This check records a failure without stopping SetUp, so the null test below is still
            // needed before the panel is moved.
            EXPECT_NE(panel, nullptr) << name;
            if (panel != nullptr) {
                // Panel() searches below the manager's owner, so a panel left under FriendsPanels
                // would not be found there.
                panel->SetParent(&manager->Owner(), false);
            }
        }
    }

    // Taken by its template, as the game's set-up does.
    PanelController& Panel(const std::string& name) {
        Engine::SceneObject* object = manager->Owner().FindDescendant(name);
        PanelController* panel = object != nullptr ? manager->GetPanelInstance(*object) : nullptr;
        EXPECT_NE(panel, nullptr) << name;
        return *panel;
    }
    QuibFriendListPanelController& FriendList() {
        // The cast is to a reference, so a panel of another type throws std::bad_cast instead of
        // giving a null.
        return dynamic_cast<QuibFriendListPanelController&>(Panel("EditFriendsPanel"));
    }
    // Reads the rows in list order, with the add-a-friend line included. The list view is looked
    // up by the name of the first tab panel.
    std::vector<std::string> ListedNames(QuibFriendListPanelController& list) {
        std::vector<std::string> names;
        for (const auto& row : list.GetListView(list.GetTabPanel(0)->Name())->Items()) {
            // at() throws if a row has no FriendName label, so a changed row template shows up as
            // a failed test.
            names.push_back(row->LabelDict().at("FriendName")->text);
        }
        return names;
    }
    // Gives null past the last row. With n friends, indices 0 to n - 1 are the friends and n is
    // the add-a-friend line.
    Engine::SceneObject* Row(QuibFriendListPanelController& list, size_t index) {
        const auto& items = list.GetListView(list.GetTabPanel(0)->Name())->Items();
        return index < items.size() ? &items[index]->Host() : nullptr;
    }
    std::string Text(PanelController& panel, const std::string& name) {
        Engine::SceneObject* object = panel.Owner().FindDescendant(name);
        // A missing object yields a marker text, so the comparison fails with a readable message.
        return object != nullptr ? object->GetComponent<Engine::Text>()->text : "(missing)";
    }
    Engine::SceneObject& AddRemoveButton(PanelController& panel) {
        return *panel.Owner().FindDescendant(PlayerProfilePanel::ADD_REMOVE_BUTTON);
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            scene.RunFrame(FRAME);
        }
    }

    // Every visible button, text and field lies inside the screen; a picture when asked for.
    void ExpectOnScreen(PanelController& panel, const std::string& picture) {
        // Callers have often just shown the panel, so two frames pass before its rectangles are
        // measured.
        Frames(2);
        for (Engine::RectTransform* rect :
             panel.Owner().GetComponentsInChildren<Engine::RectTransform>(false)) {
            Engine::SceneObject& object = rect->Owner();
            const auto* label = object.GetComponent<Engine::Text>();
            // Pictures and plain containers are left out, since a background may reach past the
            // screen edge. A text object counts once it has something to show.
            const bool shown = object.GetComponent<Engine::Button>() != nullptr ||
                               object.GetComponent<Engine::InputField>() != nullptr ||
                               (label != nullptr && !label->text.empty());
            if (!shown || &object == &panel.Owner()) {
                continue;
            }
            const Engine::Rect area = rect->ScreenRect();
            // Half a pixel of slack absorbs rounding in the layout. A failure does not end the
            // loop, so one run names each object that sticks out.
            EXPECT_TRUE(area.x >= -0.5f && area.y >= -0.5f && area.XMax() <= 1080.5f &&
                        area.YMax() <= 1920.5f)
                << picture << "/" << object.Name() << " at " << area.x << "," << area.y;
        }
        Picture(picture);
    }
    void Picture(const std::string& picture) {
        // Without the variable nothing is rendered, and no rendering services are created. With
        // it, a picture called AddFriendPanel is saved as AddFriendPanel-1080x1920.png.
        if (const char* pictures = std::getenv("ZINTRA_SCREENSHOT_DIR")) {
            Engine::Sdl::RenderingServices services(TestSupport::AssetDirectory() / "sprites",
                                                    "/usr/share/fonts/truetype/dejavu");
            Engine::Sdl::SceneScreenshot screenshot(services);
            EXPECT_TRUE(
                screenshot.Save(scene, std::filesystem::path(pictures) / (picture + "-1080x1920.png")));
        }
    }

    // Declared ahead of the scene, so it exists before the scene is built and is destroyed after
    // it.
    TestSupport::LogCapture log;
    Engine::Scene scene;
    // Set in SetUp once the scene has been loaded and run for a frame; the helpers above depend on
    // it.
    UserInterfaceManager* manager = nullptr;
};

TEST_F(FriendsPanelsSceneTest, TheFriendsListShowsTheCodeTheFriendsAndALastLineToAddOne) {
    QuibFriendListPanelController& list = FriendList();
    std::vector<std::string> added;
    std::vector<std::string> picked;
    // onAdd and onPick are declared after the vectors their handlers write to, so they are
    // destroyed before them.
    auto onAdd = list.AddFriendSelectedEvent.Subscribe(decltype(list.AddFriendSelectedEvent)::Handler(
        [&](QuibFriendListPanelController*, const std::string& id) { added.push_back(id); }));
    auto onPick =
        list.PlayerSelectedFromListEvent.Subscribe(decltype(list.PlayerSelectedFromListEvent)::Handler(
            [&](QuibFriendListPanelController*, const std::string& id) { picked.push_back(id); }));
    list.SetContent("8F3A21C0DE55AA17",
                    {{"Quintessa", "5B2E9D0C1A7F3E64"}, {"C0FFEE0000000002", "C0FFEE0000000002"}});
    EXPECT_EQ(Text(list, "PlayersFriendCode"), "8F3A21C0DE55AA17");
    EXPECT_EQ(ListedNames(list),
              (std::vector<std::string>{"Quintessa", "C0FFEE0000000002", "+ Add A Friend"}));
    // The last row is told apart by its object name, not by the text it shows.
    EXPECT_EQ(Row(list, 2)->Name(), QuibFriendListPanelController::ADD_FRIEND_KEY);
    list.ShowPanel(true);
    ExpectOnScreen(list, "EditFriendsPanel");

    // Row 1 is the second friend and row 2 the add line. Each click must raise its own event and
    // leave the other untouched, hence one entry in each vector.
    Row(list, 1)->GetComponent<Engine::Button>()->Click();
    Row(list, 2)->GetComponent<Engine::Button>()->Click();
    EXPECT_EQ(picked, (std::vector<std::string>{"C0FFEE0000000002"}));
    EXPECT_EQ(added.size(), 1u);

    // Refilled with no friends: only the add-a-friend line, still raising its own event.
    list.SetFriends({});
    EXPECT_EQ(ListedNames(list), (std::vector<std::string>{"+ Add A Friend"}));
    Row(list, 0)->GetComponent<Engine::Button>()->Click();
    // added went from one to two while picked stayed at one, so refilling neither doubled the
    // handlers nor mixed up the events.
    EXPECT_EQ(added.size(), 2u);
    EXPECT_EQ(picked.size(), 1u);
    list.UpdatePlayerPlayFabId("1234ABCD");
    EXPECT_EQ(Text(list, "PlayersFriendCode"), "1234ABCD");
}

TEST_F(FriendsPanelsSceneTest, ALongFriendListScrollsSoTheLastFriendsCanBeTapped) {
    // Here the taps are real touches sent through the scene's input instead of calls to Click(),
    // so an event system has to be present.
    scene.CreateObject("EventSystem").AddComponent<Engine::EventSystem>();
    QuibFriendListPanelController& list = FriendList();
    std::vector<std::string> picked;
    auto onPick =
        list.PlayerSelectedFromListEvent.Subscribe(decltype(list.PlayerSelectedFromListEvent)::Handler(
            [&](QuibFriendListPanelController*, const std::string& id) { picked.push_back(id); }));
    std::vector<QuibFriendListPanelController::FriendLine> friends;
    // Ids count from 1 and rows from 0: row 10 is F11, and row 12 is the add-a-friend line.
    for (int i = 1; i <= 12; ++i) {
        friends.push_back({"Friend " + std::to_string(i), "F" + std::to_string(i)});
    }
    list.SetContent("8F3A21C0DE55AA17", friends);
    list.ShowPanel(true);
    // Gives the panel a second to finish opening before any row position is read.
    Frames(60);
    const auto button = [&](size_t index) { return Row(list, index)->GetComponent<Engine::Button>(); };
    // Reads the current position on each call, so the result follows the list as it scrolls.
    const auto centre = [&](size_t index) {
        return Row(list, index)->GetComponent<Engine::RectTransform>()->ScreenRect().Center();
    };
    // Plays a gesture one step per frame: true holds the finger at the point, false lifts it
    // there.
    const auto touches = [&](std::initializer_list<std::pair<bool, Engine::Vector2>> steps) {
        for (const auto& [held, at] : steps) {
            scene.Input().SetTouch(held, at);
            Frames(1);
        }
    };
    // These two points are taken before any scrolling and stay fixed on the screen, so they can
    // serve as the ends of the drags and as the mark for the top position later.
    const Engine::Vector2 firstRow = centre(0);
    const Engine::Vector2 seventhRow = centre(6);
    const auto moreBelow = [&] { return list.Owner().FindDescendant("ScrollHint")->ActiveSelf(); };
    EXPECT_TRUE(moreBelow()) << "the list's bottom edge says there is more";

    // The eleventh friend lies past the list's window: a touch there does not reach them.
    EXPECT_NE(Engine::UiGraphics::PressTargetAt(scene, centre(10)), button(10));
    // Dragged up far enough, the list ends on its add-a-friend line and the friend can be tapped.
    for (int i = 0; i < 2; ++i) {
        // Each drag carries the finger up by the distance of six rows. Both drags together cover
        // twelve, enough to bring the last of the thirteen rows into view.
        touches({{true, seventhRow}, {true, firstRow}, {false, firstRow}});
    }
    // centre(12) is read again after the drags, so this asks what a press hits where the last row
    // now stands.
    EXPECT_EQ(Engine::UiGraphics::PressTargetAt(scene, centre(12)), button(12));
    EXPECT_FALSE(moreBelow()) << "at the list's end";
    // Pressed and released on one spot, this counts as a tap. The single F11 in the check below
    // also proves that the two drags picked nobody.
    touches({{true, centre(10)}, {false, centre(10)}});
    EXPECT_EQ(picked, (std::vector<std::string>{"F11"}));
    Picture("EditFriendsPanel-scrolled");

    // Opened again it starts at the top, so the first friend is where it was.
    list.ScrollToTop();
    // The frame lets the list settle at its new position before the row is measured again.
    Frames(1);
    EXPECT_EQ(centre(0).y, firstRow.y);
    EXPECT_TRUE(moreBelow());
    touches({{true, firstRow}, {false, firstRow}});
    EXPECT_EQ(picked, (std::vector<std::string>{"F11", "F1"}));
}

TEST_F(FriendsPanelsSceneTest, TheAddFriendPanelTakesACode) {
    PanelController& add = Panel("AddFriendPanel");
    // The code is written and read back through the field's object name, before the panel has been
    // shown.
    add.SetInputFieldText("FriendCodeInputField", "5B2E9D0C1A7F3E64");
    EXPECT_EQ(add.GetInputFieldText("FriendCodeInputField"), "5B2E9D0C1A7F3E64");
    for (const char* button : {"AddButton", "CancelButton"}) {
        EXPECT_NE(add.GetButton(button), nullptr) << button;
    }
    add.ShowPanel(true);
    ExpectOnScreen(add, "AddFriendPanel");
}

// Puts a PlayerProfilePanel over a scene panel and notes the ids it reports as added or removed.
// The callbacks hold this rig's address, so a rig has to stay where it was built.
struct ProfileRig {
    explicit ProfileRig(PanelController& panel)
        : profile(
              panel, [this](const std::string& id) { added.push_back(id); },
              [this](const std::string& id) { removed.push_back(id); }) {}
    // Both vectors are declared before profile, so they exist when its callbacks are set up and
    // outlive it on destruction.
    std::vector<std::string> added;
    std::vector<std::string> removed;
    PlayerProfilePanel profile;
};

TEST_F(FriendsPanelsSceneTest, TheProfileShowsWhatIsKnownOfThePlayer) {
    // The last two flags of the player are whether they are a friend and whether they are the
    // player themselves.
    struct Case {
        const char* name;
        PlayerProfileDetails player;
        bool useNames;
        const char* nameShown;
        const char* locationShown;
        const char* buttonText;
        bool buttonShown;
    };
    // The id stands in for the name when names are turned off or the name is empty, and an empty
    // location reads Unknown. The friend code is shown as given, lower case included. For the
    // player themselves the button is hidden, while its text is still set.
    const Case cases[] = {
        {"a friend with a name",
         {"Quintessa", "5b2e9d0c", "Toronto, Canada", true, false},
         true,
         "Quintessa",
         "Toronto, Canada",
         "Remove Friend",
         true},
        {"names turned off",
         {"Quintessa", "5B2E9D0C", "Canada", true, false},
         false,
         "5B2E9D0C",
         "Canada",
         "Remove Friend",
         true},
        {"no name, no location",
         {"", "5B2E9D0C", "", false, false},
         true,
         "5B2E9D0C",
         "Unknown",
         "Add To Friends",
         true},
        {"the player", {"Me", "8F3A21C0", "", false, true}, true, "Me", "Unknown", "Add To Friends", false},
    };
    PanelController& panel = Panel("PlayerProfilePanel");
    // One rig shows all the cases in turn, so each one has to overwrite what the previous player
    // left, such as Canada becoming Unknown in the third.
    ProfileRig rig(panel);
    for (const Case& c : cases) {
        rig.profile.ShowPlayer(c.player, c.useNames);
        EXPECT_EQ(Text(panel, "PlayerNameText"), c.nameShown) << c.name;
        EXPECT_EQ(Text(panel, "FriendCodeText"), c.player.PlayFabId) << c.name;
        EXPECT_EQ(Text(panel, "LocationText"), c.locationShown) << c.name;
        EXPECT_EQ(Text(panel, "AddRemoveButtonText"), c.buttonText) << c.name;
        EXPECT_EQ(AddRemoveButton(panel).ActiveSelf(), c.buttonShown) << c.name;
    }
    // The id belongs to the last case shown, which the pick without an id below must leave in
    // place.
    EXPECT_EQ(rig.profile.CurrentSelectedPlayerProfileId(), "8F3A21C0");
    // A pick without an id changes nothing shown.
    rig.profile.ShowPlayer({"Other", "", "", true, false}, true);
    EXPECT_EQ(Text(panel, "PlayerNameText"), "Me");
}

TEST_F(FriendsPanelsSceneTest, RemovalTakesTwoTapsOnOneShowing) {
    PanelController& panel = Panel("PlayerProfilePanel");
    ProfileRig rig(panel);
    // The id is in lower case on purpose: the removal at the end of the test has to report it in
    // upper case.
    const PlayerProfileDetails friendPlayer{"Quintessa", "5b2e9d0c", "Canada", true, false};
    rig.profile.ShowPlayer(friendPlayer, true);
    ExpectOnScreen(panel, "PlayerProfilePanel");
    // The same button object serves for both taps; its text and colour change with the state of
    // the removal.
    auto& button = *AddRemoveButton(panel).GetComponent<Engine::Button>();
    button.Click();
    // The first tap asks for confirmation: nothing is reported and the panel stays open.
    EXPECT_TRUE(rig.removed.empty());
    EXPECT_TRUE(panel.IsShowing());
    EXPECT_EQ(Text(panel, "AddRemoveButtonText"), "Confirm Removal");
    // The confirming button is tinted, and white again after the reset, so the colour tells the
    // two states apart as well as the text.
    EXPECT_NE(AddRemoveButton(panel).GetComponent<Engine::Image>()->GetColor(), Engine::Color::White());
    ExpectOnScreen(panel, "PlayerProfilePanel-confirm");

    // Newer details of the same player keep the confirmation; closing and picking again resets it.
    rig.profile.UpdatePlayerProfilePanel(friendPlayer, true);
    EXPECT_EQ(Text(panel, "AddRemoveButtonText"), "Confirm Removal");
    panel.ClosePanel(true);
    // A second passes for the panel to close before the same friend is picked again.
    Frames(60);
    rig.profile.ShowPlayer(friendPlayer, true);
    EXPECT_EQ(Text(panel, "AddRemoveButtonText"), "Remove Friend");
    EXPECT_EQ(AddRemoveButton(panel).GetComponent<Engine::Image>()->GetColor(), Engine::Color::White());
    // One tap after the reset must not remove anyone, which shows that the confirmation itself was
    // cleared and not just its label.
    button.Click();
    EXPECT_TRUE(rig.removed.empty());
    button.Click();
    EXPECT_EQ(rig.removed, (std::vector<std::string>{"5B2E9D0C"}));
    // The second tap also closes the panel; the frames give the closing time to finish before
    // IsShowing is read.
    Frames(60);
    EXPECT_FALSE(panel.IsShowing());
}

// Adding has no confirmation step. The id again arrives in upper case, although the player was
// given with 5b2e9d0c.
TEST_F(FriendsPanelsSceneTest, AddingFromTheProfileIsOneTapAndCloses) {
    PanelController& panel = Panel("PlayerProfilePanel");
    ProfileRig rig(panel);
    rig.profile.ShowPlayer({"Quintessa", "5b2e9d0c", "", false, false}, true);
    AddRemoveButton(panel).GetComponent<Engine::Button>()->Click();
    EXPECT_EQ(rig.added, (std::vector<std::string>{"5B2E9D0C"}));
    EXPECT_TRUE(rig.removed.empty());
    Frames(60);
    EXPECT_FALSE(panel.IsShowing());
}

} // namespace
