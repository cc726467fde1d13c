/*
 * Checks what a click on a button sets off and how touches and interactable state lead to it. One
 * click event carries two kinds of listener: persistent calls, which name a target component and a
 * registered method, and code listeners added at run time. The tests show where the two differ, in
 * removal, in copying and when a method is unknown. They click either directly or through
 * simulated touches on a scene that the fixture builds afresh for each test.
 */
#include "engine/ui/Button.h"

#include "UiTestScene.h"
#include "engine/serialization/ComponentRegistry.h"
#include "engine/serialization/SceneFile.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/DisplayComponentTypes.h"
#include "engine/ui/PersistentCallRegistry.h"
#include "tests/common/LogCapture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Engine {
namespace {

using TestSupport::UiTestScene;

// Records the digit handler calls a number pad makes.
class DigitSink : public Component {
public:
    void OnNumberEntry(int digit) { digits.push_back(digit); }
    std::vector<int> digits;
};

class ButtonTest : public ::testing::Test {
protected:
    // Runs once for the suite, before its first test. The scene text below can only name DigitSink
    // and OnNumberEntry because both are registered here.
    static void SetUpTestSuite() {
        DisplayComponentTypes::Register();
        ComponentRegistry::Register<DigitSink>("DigitSink");
        // A persistent call stores its argument as text, so the handler converts it: "7" in the
        // scene file reaches the sink as 7. std::stoi throws if the text does not start with a
        // number.
        PersistentCallRegistry::Register<DigitSink>(
            "OnNumberEntry",
            [](DigitSink& sink, const std::string& argument) { sink.OnNumberEntry(std::stoi(argument)); });
    }

    UiTestScene ui;
};

TEST_F(ButtonTest, RemovingListenersKeepsThoseOfTheTemplate) {
    SceneFile::LoadText(ui.scene, R"({"objects": [
        {"name": "Sink", "components": [{"type": "DigitSink"}]},
        {"name": "Seven", "components": [{"type": "Button", "onClickTargets": ["Sink#DigitSink"],
                                           "onClickMethods": ["OnNumberEntry"], "onClickArguments": ["7"]}]}]})",
                        "pad.json");
    Button& button = *ui.scene.Find("Seven")->GetComponent<Button>();
    DigitSink& sink = *ui.scene.Find("Sink")->GetComponent<DigitSink>();
    int codeClicks = 0;
    button.OnClick().AddListener([&] { ++codeClicks; });
    // Adding 100 instead of 1 makes the total tell which listeners ran: 101 means both, and a
    // further step of 1 means only the first.
    const auto removable = button.OnClick().AddListener([&] { codeClicks += 100; });

    button.Click();
    EXPECT_EQ(sink.digits, (std::vector<int>{7}));
    EXPECT_EQ(codeClicks, 101);

    EXPECT_TRUE(button.OnClick().RemoveListener(removable));
    button.Click();
    EXPECT_EQ(codeClicks, 102);

    button.OnClick().RemoveAllListeners();
    button.Click();
    // Three clicks gave three sevens, so neither removing one listener nor removing them all
    // touched the persistent call.
    EXPECT_EQ(sink.digits, (std::vector<int>{7, 7, 7}));
    EXPECT_EQ(codeClicks, 102);
    EXPECT_EQ(button.OnClick().PersistentListenerCount(), 1u);
}

TEST_F(ButtonTest, ACopyOfATemplateCallsTheCopiedTarget) {
    SceneObject& pad = ui.scene.CreateObject("Pad");
    DigitSink& sink = pad.AddComponent<DigitSink>();
    Button& button = ui.scene.CreateObject("Three", &pad).AddComponent<Button>();
    button.OnClick().persistent.Add(&sink, "OnNumberEntry", "3");
    button.OnClick().AddListener([] { FAIL() << "code listeners are not copied"; });

    // The call's target lies inside the copied tree, so the copy's button has to point at the
    // copy's own sink. A call still bound to the original would put the 3 in the wrong list.
    SceneObject& copy = ui.scene.Instantiate(pad);
    copy.FindChild("Three")->GetComponent<Button>()->Click();
    EXPECT_EQ(copy.GetComponent<DigitSink>()->digits, (std::vector<int>{3}));
    EXPECT_TRUE(sink.digits.empty());
}

TEST_F(ButtonTest, AnUnknownMethodIsLoggedAndSkipped) {
    ::TestSupport::LogCapture log;
    Button& button = ui.scene.CreateObject("B").AddComponent<Button>();
    DigitSink& sink = ui.scene.CreateObject("S").AddComponent<DigitSink>();
    button.OnClick().persistent.Add(&sink, "NoSuchMethod");
    bool codeCalled = false;
    button.OnClick().AddListener([&] { codeCalled = true; });
    button.Click();
    EXPECT_TRUE(codeCalled);
    EXPECT_TRUE(log.Contains("PersistentCalls: no method NoSuchMethod registered for the target on S."));
}

TEST_F(ButtonTest, ATapClicksAndADragOffDoesNot) {
    Button& button = ui.AddButton("Play", nullptr, {100, 50}); // pixels 440..640 x 910..1010
    int clicks = 0;
    button.OnClick().AddListener([&] { ++clicks; });

    ui.Tap({540, 960});
    EXPECT_EQ(clicks, 1);

    ui.Touch(true, {540, 960});
    EXPECT_TRUE(button.IsPressed());
    // x = 900 is outside 440..640, so the button stops showing as pressed while the finger is
    // still down, and the release out there leaves the count at 1.
    ui.Touch(true, {900, 960});
    EXPECT_FALSE(button.IsPressed());
    ui.Touch(false, {900, 960});
    EXPECT_EQ(clicks, 1);

    button.SetInteractable(false);
    ui.Tap({540, 960});
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, AClickMakesTheScenesButtonSoundBeforeItsListenersRun) {
    ui.scene.Audio().Connect({"tap"}, nullptr);
    Button& play = ui.AddButton("Play", nullptr, {100, 50}); // pixels 440..640 x 910..1010
    Button& quiet = ui.AddButton("Quiet", nullptr, {100, 50}, {0, 300});
    quiet.SetPlaysButtonSound(false);
    ui.Tap({540, 960});
    EXPECT_TRUE(ui.scene.Audio().TakeHistory().names.empty()) << "the game has named no button sound";

    ui.scene.Audio().SetButtonSound("tap");
    // A listener that switches sound off, as the sound switch does, still follows the click.
    play.OnClick().AddListener([this] { ui.scene.Audio().SetOn(false); });
    ui.Tap({540, 960});
    EXPECT_EQ(ui.scene.Audio().TakeHistory().names, (std::vector<std::string>{"tap"}));

    ui.scene.Audio().SetOn(true);
    // Sound is on again and a button sound is named, so only the button's own setting can keep
    // this click silent.
    quiet.Click();
    EXPECT_TRUE(ui.scene.Audio().TakeHistory().names.empty());
}

TEST_F(ButtonTest, TheImageShowsTheStateColourAndSprite) {
    Button& button = ui.AddButton("Play", nullptr, {100, 50});
    Image& image = *button.GetComponent<Image>();
    image.sprite = "button";
    button.pressedSprite = "button_pressed";
    button.disabledColor = {0.5f, 0.5f, 0.5f, 0.5f};
    ui.Touch(true, {540, 960});
    EXPECT_EQ(image.DisplaySprite(), "button_pressed");
    EXPECT_EQ(image.DisplayColor(), button.pressedColor);
    ui.Touch(false, {540, 960});
    EXPECT_EQ(image.DisplaySprite(), "button");
    button.Owner().AddComponent<CanvasGroup>().interactable = false;
    // The group changed without any touch, so a frame has to pass before the image is expected to
    // show the disabled colour.
    ui.Frame();
    EXPECT_EQ(image.DisplayColor(), (Color{0.5f, 0.5f, 0.5f, 0.5f}));
}

} // namespace
} // namespace Engine
