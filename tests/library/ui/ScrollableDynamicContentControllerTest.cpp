/*
 * Checks a scrolling picker of toggles with a single selection, and a toggle used outside any
 * list. AddNewButtonToScrollView copies a template into the content object; a tap or a manual
 * selection then changes the selected toggle, and the picker can raise an event with its index,
 * name and pointer. The fixture stores these events from SetUp on, so tests can compare the
 * toggles, the picker's index and the events. Scrolling a toggle into view moves the content
 * object.
 */
#include "library/ui/ScrollableDynamicContentController.h"
#include "PanelTestScene.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "library/ui/ToggleButtonController.h"
#include "tests/common/LogCapture.h"

#include <gtest/gtest.h>

namespace {

using namespace Orvalis::UserInterface;
using TestSupport::PanelTestScene;

class ScrollableDynamicContentControllerTest : public ::testing::Test {
protected:
    PanelTestScene ui;
    ScrollableDynamicContentController& picker =
        *ui.Object("Canvas/ListPanel/Picker").GetComponent<ScrollableDynamicContentController>();
    std::vector<DynamicContentSelectionChangedEventArgs> events;

    void SetUp() override {
        picker.OnSelectionChangedListener.Add(
            [this](ScrollableDynamicContentController*, const DynamicContentSelectionChangedEventArgs& args) {
                events.push_back(args);
            });
    }
    // ASSERT_NE returns from this helper only. A test that called it goes on with fewer toggles,
    // and Toggle then throws for a missing one.
    void AddThree() {
        for (const char* name : {"Headband", "Filling", "Eyes"}) {
            ASSERT_NE(picker.AddNewButtonToScrollView(name), nullptr);
        }
    }
    ToggleButtonController& Toggle(int i) const {
        return *picker.ScrollViewItems().at(static_cast<size_t>(i));
    }
    void Tap(int i) const { Toggle(i).GetButton()->Click(); }
    // Read from the toggles themselves and not from the picker's index, so that the two can be
    // checked against each other.
    std::vector<bool> Selected() const {
        std::vector<bool> selected;
        for (const ToggleButtonController* toggle : picker.ScrollViewItems()) {
            selected.push_back(toggle->IsSelected());
        }
        return selected;
    }
};

TEST_F(ScrollableDynamicContentControllerTest, TogglesAreNamedCopiesOfTheTemplate) {
    AddThree();
    EXPECT_EQ(Toggle(1).Owner().Name(), "Filling");
    EXPECT_EQ(Toggle(1).IdentificationString, "Filling");
    EXPECT_TRUE(Toggle(1).Owner().ActiveSelf());
    // The template sits in the same content object but stays inactive, and it takes no index:
    // Filling, added second, is at 1.
    EXPECT_FALSE(ui.Object("Canvas/ListPanel/Picker/Content/Toggle").ActiveSelf());
    EXPECT_EQ(picker.GetToggleButtonControllerbyName("Eyes"), &Toggle(2));
    EXPECT_EQ(picker.GetToggleButtonControllerbyName("Hat"), nullptr);
    Toggle(0).SetDescriptiveText("Red band");
    EXPECT_EQ(Toggle(0).Owner().FindChild("Description")->GetComponent<Engine::Text>()->GetText(),
              "Red band");
}

TEST_F(ScrollableDynamicContentControllerTest, TappingAnotherToggleMovesTheSingleSelection) {
    AddThree();
    Tap(0);
    Tap(2);
    EXPECT_EQ(Selected(), (std::vector<bool>{false, false, true}));
    // Two taps, two events: the deselecting of toggle 0 during the second tap raises none of its
    // own.
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[1].SelectedIndex, 2);
    EXPECT_EQ(events[1].SelectedName, "Eyes");
    EXPECT_EQ(events[1].SelectedToggleButton, &Toggle(2));
    EXPECT_EQ(events[1].ParentGameObjectName, "Picker");
    EXPECT_EQ(Toggle(2).Owner().GetComponent<Engine::Image>()->Sprite(), "button_pressed");
    EXPECT_EQ(Toggle(0).Owner().GetComponent<Engine::Image>()->Sprite(), "button");
}

TEST_F(ScrollableDynamicContentControllerTest, ReselectionRaisesOnlyWhenAskedTo) {
    AddThree();
    Tap(1);
    Tap(1);
    // The second tap on the same toggle is silent until the option below is turned on.
    EXPECT_EQ(events.size(), 1u);
    picker.FireSelectionChangedListenerOnReselection = true;
    Tap(1);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[1].SelectedIndex, 1);
}

TEST_F(ScrollableDynamicContentControllerTest, TapOnTheSelectedToggleClearsTheSelectionWhenTapsToggle) {
    picker.Init();
    picker.ClickAlwaysSelectsItem = false;
    AddThree();
    Tap(1);
    Tap(1);
    EXPECT_EQ(Selected(), (std::vector<bool>{false, false, false}));
    ASSERT_EQ(events.size(), 2u);
    // Index and pointer say that nothing is selected, while the name is still that of the toggle
    // tapped off. A listener must go by the index, not by the name.
    EXPECT_EQ(events[1].SelectedIndex, -1);
    EXPECT_EQ(events[1].SelectedToggleButton, nullptr);
    EXPECT_EQ(events[1].SelectedName, "Filling");
    EXPECT_EQ(picker.SelectedItem(), nullptr);
}

TEST_F(ScrollableDynamicContentControllerTest, ManualSelectionCanBeSilent) {
    AddThree();
    // The second argument decides whether listeners are told; the selection changes either way.
    picker.ManuallySelectButton(2, false);
    EXPECT_EQ(Selected(), (std::vector<bool>{false, false, true}));
    EXPECT_EQ(picker.SelectedItemIndex(), 2);
    EXPECT_TRUE(events.empty());
    picker.ManuallySelectButton(0, true);
    EXPECT_EQ(events.size(), 1u);
}

TEST_F(ScrollableDynamicContentControllerTest, IndicesOutsideTheListChangeNothing) {
    AddThree();
    picker.ManuallySelectButton(1, false);
    TestSupport::LogCapture log;
    // The nearest bad values on both sides of the valid 0 to 2. Two indices times three calls give
    // the six log lines expected below.
    for (int index : {-1, 3}) {
        picker.SelectButton(index, true);
        picker.ManuallySelectButton(index, true);
        picker.ScrollButtonIntoView(index);
    }
    EXPECT_EQ(log.Count("Button selected index out of range."), 6u);
    EXPECT_EQ(picker.SelectedItemIndex(), 1);
    EXPECT_TRUE(events.empty());
}

TEST_F(ScrollableDynamicContentControllerTest, ScrollIntoViewBringsTheChildToTheContentOrigin) {
    AddThree();
    // The toggle is 530 to the right of the content's origin, so the content has to move to -530;
    // its y, saved below, must not change.
    Toggle(2).Owner().SetLocalPosition({530.0f, 0.0f, 0.0f});
    Engine::SceneObject& content = ui.Object("Canvas/ListPanel/Picker/Content");
    const float y = content.LocalPosition().y;
    picker.ManuallySelectButton(2, false);
    picker.ScrollSelectedButtonIntoView();
    EXPECT_FLOAT_EQ(content.LocalPosition().x, -530.0f);
    EXPECT_FLOAT_EQ(content.LocalPosition().y, y);
}

// Content 2000 wide with its pivot at its left edge, in a viewport 900 wide centred on its own pivot:
// the content's local x can be from -1550 to -450; toggles are anchored at the content's centre.
TEST_F(ScrollableDynamicContentControllerTest,
       ScrollIntoViewUsesTheLayoutOfThisFrameAndStaysInsideTheLimits) {
    AddThree();
    Engine::SceneObject& content = ui.Object("Canvas/ListPanel/Picker/Content");
    // A toggle at anchored x lies 1000 + x from the content's left edge, and the content should
    // move to the negative of that. For -500 this is -500; for 900 it is -1900, held at -1550; for
    // -1000 it is 0, held at -450.
    const struct {
        float anchoredX;
        float contentX;
    } cases[] = {{-500.0f, -500.0f}, {900.0f, -1550.0f}, {-1000.0f, -450.0f}};
    for (const auto& c : cases) {
        // Placed by code, with no frame since: only the layout knows where that is.
        Toggle(1).Owner().GetComponent<Engine::RectTransform>()->SetAnchoredPosition({c.anchoredX, 0.0f});
        picker.ScrollButtonIntoView(1);
        static_cast<void>(content.GetComponent<Engine::RectTransform>()->ScreenRect());
        EXPECT_NEAR(content.LocalPosition().x, c.contentX, 0.01f) << c.anchoredX;
    }
}

TEST_F(ScrollableDynamicContentControllerTest, ClearContentRemovesEveryToggle) {
    AddThree();
    picker.ManuallySelectButton(0, false);
    picker.ClearContent();
    ui.Frame();
    EXPECT_TRUE(picker.ScrollViewItems().empty());
    EXPECT_EQ(picker.SelectedItemIndex(), -1);
    // The one child left after the frame is the template, which a clear must spare, or no toggle
    // could be added below.
    EXPECT_EQ(ui.Object("Canvas/ListPanel/Picker/Content").ChildCount(), 1);
    ASSERT_NE(picker.AddNewButtonToScrollView("Again"), nullptr);
    Tap(0);
    // Numbering starts afresh after a clear: the new toggle has index 0.
    EXPECT_EQ(events.back().SelectedIndex, 0);
}

TEST_F(ScrollableDynamicContentControllerTest, TemplateWithoutAToggleIsRefused) {
    // This row can be clicked but is no toggle, so the call logs, returns null and adds nothing to
    // the list.
    picker.buttonToDuplicate = &ui.Object("Canvas/ListPanel/Scores/Content/Row");
    TestSupport::LogCapture log;
    EXPECT_EQ(picker.AddNewButtonToScrollView("Plain"), nullptr);
    EXPECT_TRUE(log.Contains("Adding a button that does not contain a SelectableButtonController script."));
    EXPECT_TRUE(picker.ScrollViewItems().empty());
}

TEST(ToggleButtonControllerTest, ToggleOutsideAListFlipsOrAlwaysSelects) {
    PanelTestScene ui;
    Engine::SceneObject& object = ui.scene.CreateObject("Lone", &ui.Object("Canvas"));
    object.AddComponent<Engine::Image>();
    object.AddComponent<Engine::Button>();
    auto& toggle = object.AddComponent<ToggleButtonController>();
    toggle.SelectedBackgroundSprite = "on";
    std::vector<bool> seen;
    toggle.SetButtonClickListener(
        ToggleButtonController::ClickHandler(
            [&seen](ToggleButtonController* sender, const ToggleButtonClickEventArgs&) {
                // Reads the state inside the handler, which shows that the toggle changes before
                // it calls its listener.
                seen.push_back(sender->IsSelected());
            }),
        {"Lone", 0});
    toggle.GetButton()->Click();
    toggle.GetButton()->Click();
    // Up to here a click always selects, so two clicks gave true twice. From now on a click flips
    // the state, and the third gives false.
    toggle.ClickAlwaysSelects = false;
    toggle.GetButton()->Click();
    EXPECT_EQ(seen, (std::vector<bool>{true, true, false}));
    // The test sets just the selected sprite, so turning the toggle off leaves that one in place.
    EXPECT_EQ(object.GetComponent<Engine::Image>()->Sprite(), "on");

    TestSupport::LogCapture log;
    // Badge has no Text component, so setting its label text ends in a log line; hiding it still
    // works.
    toggle.SecondarySpriteLabel = &ui.scene.CreateObject("Badge", &object);
    toggle.SetSecondarySpriteLabelText("NEW");
    EXPECT_EQ(log.Lines().size(), 1u);
    toggle.SetSecondarySpriteAndLabelVisible(false);
    EXPECT_FALSE(toggle.SecondarySpriteLabel->ActiveSelf());
}

} // namespace
