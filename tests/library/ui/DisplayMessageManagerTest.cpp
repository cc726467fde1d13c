/*
 * Drives on-screen message lines through a test scene frame by frame and checks their order,
 * position, opacity and end. A request waits in a queue until its delay is over, then takes a
 * label at the start position and pushes older lines along; once faded, its object goes to the
 * available list for reuse. DisplayMessageNow skips the wait for a frame. The settings must be
 * made before a request is accepted.
 */
#include "PanelTestScene.h"
#include "engine/ui/Text.h"
#include "library/ui/UserInterfaceProbes.h"
#include "tests/common/LogCapture.h"

#include <gtest/gtest.h>

namespace {

using Orvalis::UserInterface::DisplayMessageManager;
using Orvalis::UserInterface::UserInterfaceProbes;
using TestSupport::PanelTestScene;

class DisplayMessageManagerTest : public ::testing::Test {
protected:
    // Half the reference height, so layout units are half a pixel.
    PanelTestScene ui{540, 960};
    // Both references come from ui, which therefore has to be declared first.
    DisplayMessageManager& messages = DisplayMessageManager::Instance(ui.scene);
    Engine::SceneObject& label = ui.Object("Canvas/MessageLabel");

    // Later numbers rest on two of these settings: at most 2 lines at once, and a gap of 10 layout
    // units between them.
    void SetUp() override {
        ui.Frame();
        // The game's settings.
        messages.SetDisplayMessageSettings(5.0f, 2, 10.0f, 2.0f, 1);
    }

    std::vector<std::string> Texts() const {
        std::vector<std::string> texts;
        for (const auto& line : UserInterfaceProbes::Messages(messages)) {
            texts.push_back(line["text"]);
        }
        return texts;
    }
    // Index 0 is the newest line. Using at() makes a missing line throw instead of reading past
    // the end.
    const DisplayMessageManager::Line& Shown(size_t i) const { return messages.InUseLabelInstances().at(i); }
    float Y(size_t i) const { return Shown(i)->textObject->Position().y; }
    // The template label shows a line itself, so two lines on screen mean one clone.
    int Clones() const {
        int count = 0;
        for (const Engine::SceneObject& child : ui.Object("Canvas").Children()) {
            count += child.Name() == "MessageLabel(Clone)" ? 1 : 0;
        }
        return count;
    }
};

TEST_F(DisplayMessageManagerTest, TwoLinesAskedTogetherAppearTogetherNewestAtTheStart) {
    messages.DisplayMessage("Oops!", 5.0f, 0.5f);
    messages.DisplayMessage("Restart!", 5.0f, 0.5f);
    ui.Frames(3);
    ASSERT_EQ(Texts(), (std::vector<std::string>{"Restart!", "Oops!"}));
    EXPECT_EQ(messages.SpaceScaleFactor(), 0.5f);
    const float restartHeight = Shown(0)->label->RenderedSize().y;
    EXPECT_FLOAT_EQ(Y(0), messages.MessageStartPosition().y);
    // The step is the newer line's height plus the gap, scaled to pixels: a height of 40 would
    // give (40 + 10) * 0.5 = 25.
    EXPECT_FLOAT_EQ(Y(1) - Y(0), (restartHeight + 10.0f) * 0.5f);
    EXPECT_FLOAT_EQ(UserInterfaceProbes::Messages(messages)[1]["opacity"].get<float>(), 1.0f);

    ui.RunFor(4.9f);
    EXPECT_FLOAT_EQ(DisplayMessageManager::Opacity(*Shown(0)), 1.0f);
    // About 5.2 seconds in, the lines are past their 5 seconds of display and inside the 0.5
    // second fade.
    ui.RunFor(0.3f);
    EXPECT_GT(DisplayMessageManager::Opacity(*Shown(0)), 0.0f);
    EXPECT_LT(DisplayMessageManager::Opacity(*Shown(1)), 1.0f);
    // The routine ages lines every other frame (it waits a frame after each placing step).
    ui.RunFor(0.3f);
    ui.Frames(2);
    EXPECT_TRUE(Texts().empty());
    EXPECT_EQ(messages.AvailableLabelInstances().size(), 2u);
    EXPECT_FALSE(label.ActiveSelf());
}

TEST_F(DisplayMessageManagerTest, ALineThatWrapsPushesTheOlderOneByAllItsLines) {
    messages.DisplayMessage("Oops!", 5.0f, 0.5f);
    messages.DisplayMessage("Pick a start point from 1 to 100021. Digit 1 is the first 3.", 5.0f, 0.5f);
    ui.Frames(3);
    const Engine::Text& wrapped = *Shown(0)->label;
    // Makes sure the two heights differ; if they were equal, the next check could not tell which
    // of them sets the distance.
    ASSERT_GT(wrapped.RenderedHeight(), wrapped.RenderedSize().y) << "the line is wider than its label";
    EXPECT_FLOAT_EQ(Y(1) - Y(0), (wrapped.RenderedHeight() + 10.0f) * 0.5f);
}

TEST_F(DisplayMessageManagerTest, ThirdLineDropsTheOldestAtOnce) {
    messages.DisplayMessage("one");
    ui.Frames(3);
    messages.DisplayMessage("two");
    ui.Frames(3);
    messages.DisplayMessage("three");
    ui.Frames(3);
    EXPECT_EQ(Texts(), (std::vector<std::string>{"three", "two"}));
    EXPECT_FLOAT_EQ(Y(0), messages.MessageStartPosition().y);
    EXPECT_GT(Y(1), Y(0));
    // The dropped line's object is free again at once, without a fade.
    EXPECT_EQ(messages.AvailableLabelInstances().size(), 1u);
}

TEST_F(DisplayMessageManagerTest, LongLineStaysUntilFadeAllThenFadesOverItsFadeTime) {
    // With game time stopped the line must still fade, so messages do not depend on the time
    // scale.
    ui.scene.Time().SetTimeScale(0.0f);
    messages.DisplayMessage("Enter Pi to start!", 6000.0f, 1.0f);
    ui.Frames(3);
    ui.RunFor(30.0f);
    ASSERT_EQ(Texts().size(), 1u);
    messages.BeginFadeAllMessages();
    ui.RunFor(0.5f);
    ASSERT_EQ(Texts().size(), 1u);
    // Half a second into a fade of one second the opacity is near 0.5; the wide bounds leave room
    // for frame steps.
    const float halfway = DisplayMessageManager::Opacity(*Shown(0));
    EXPECT_GT(halfway, 0.35f);
    EXPECT_LT(halfway, 0.65f);
    ui.RunFor(0.6f);
    EXPECT_TRUE(Texts().empty());
}

TEST_F(DisplayMessageManagerTest, FadeAllAlsoFadesLinesStillWaitingForTheirDelay) {
    // With two arguments the number is the delay; with three they are display time and fade time.
    messages.DisplayMessage("later", 2.0f);
    messages.BeginFadeAllMessages();
    ui.RunFor(2.2f);
    ASSERT_EQ(Texts().size(), 1u);
    // The line still comes up after its 2 seconds, but already fading.
    EXPECT_LT(DisplayMessageManager::Opacity(*Shown(0)), 1.0f);
}

TEST_F(DisplayMessageManagerTest, ALineShownNowIsUpBeforeTheNextFrameAndFadedLinesYetToShowNeverCome) {
    messages.DisplayMessage("one");
    ui.Frames(3);
    messages.DisplayMessage("two");
    ui.Frames(3);
    messages.DisplayMessage("waiting", 2.0f);
    messages.BeginFadeAllMessages();

    // No frame runs between this call and the checks, so placing, dropping the oldest and moving
    // the other line all have to happen inside it.
    messages.DisplayMessageNow("Oops!", 5.0f, 0.5f);
    ASSERT_EQ(Texts(), (std::vector<std::string>{"Oops!", "two"})) << "the oldest made room";
    EXPECT_TRUE(Shown(0)->textObject->ActiveSelf());
    EXPECT_FLOAT_EQ(DisplayMessageManager::Opacity(*Shown(0)), 1.0f);
    EXPECT_FLOAT_EQ(Y(0), messages.MessageStartPosition().y);
    EXPECT_FLOAT_EQ(Y(1) - Y(0), (Shown(0)->label->RenderedSize().y + 10.0f) * 0.5f);
    messages.DisplayMessageNow("Correct number is 3!", 5.0f, 0.5f);
    EXPECT_EQ(Texts(), (std::vector<std::string>{"Correct number is 3!", "Oops!"}));

    // Runs past the 2 second delay of the waiting line. In the test above such a line did appear;
    // here newer lines were shown after the fade-all, and it stays away.
    ui.RunFor(2.5f);
    EXPECT_EQ(Texts(), (std::vector<std::string>{"Correct number is 3!", "Oops!"}))
        << "the line faded while it waited does not come up over them";
    EXPECT_FLOAT_EQ(DisplayMessageManager::Opacity(*Shown(1)), 1.0f) << "shown after the fade-all, not faded";
    // 2.5 and 3.2 seconds make 5.7, more than the 5.5 of display and fade together.
    ui.RunFor(3.2f);
    ui.Frames(2);
    EXPECT_TRUE(Texts().empty()) << "aged and put away like any line";
    EXPECT_FALSE(label.ActiveSelf());
}

TEST_F(DisplayMessageManagerTest, DelayedLineIsNotPlacedBeforeItsDelay) {
    messages.DisplayMessage("soon", 0.05f);
    // Two frames stay below the 0.05 seconds; the three that follow go beyond them.
    ui.Frames(2);
    EXPECT_TRUE(messages.InUseLabelInstances().empty());
    EXPECT_FALSE(label.ActiveSelf());
    ui.Frames(3);
    EXPECT_EQ(Texts(), std::vector<std::string>{"soon"});
}

TEST_F(DisplayMessageManagerTest, ClearedObjectsAreReusedBeforeTheTemplateIsDuplicated) {
    messages.DisplayMessage("a");
    messages.DisplayMessage("b");
    ui.Frames(3);
    EXPECT_EQ(Clones(), 1);
    // Puts the template and its clone back, so the next two lines need no new object and the clone
    // count stays at 1.
    messages.ClearAllMessages();
    EXPECT_TRUE(Texts().empty());
    messages.DisplayMessage("c");
    messages.DisplayMessage("d");
    ui.Frames(3);
    EXPECT_EQ(Texts(), (std::vector<std::string>{"d", "c"}));
    EXPECT_EQ(Clones(), 1);
}

TEST_F(DisplayMessageManagerTest, LineWithoutFadeVanishesRightAfterItsDisplayTime) {
    messages.DisplayMessage("blink", 1.0f, 0.0f);
    ui.Frames(3);
    // Ends just short of the 1 second display time; with a fade time of 0 the line is gone two
    // frames later, with no half-faded state between.
    ui.RunFor(0.98f);
    EXPECT_EQ(Texts().size(), 1u);
    ui.Frames(2);
    EXPECT_TRUE(Texts().empty());
}

TEST(DisplayMessageManagerSetupTest, RequestsBeforeTheSettingsAreRefused) {
    PanelTestScene ui;
    DisplayMessageManager& messages = DisplayMessageManager::Instance(ui.scene);
    TestSupport::LogCapture log;
    messages.DisplayMessage("early");
    EXPECT_EQ(log.Lines().size(), 1u);
    EXPECT_TRUE(messages.QueuedLabelInstances().empty());

    // Points the label at an object that does not serve as one, so even after the settings call
    // requests are refused. The two calls add two lines to the first.
    messages.displayMessageLabel = &ui.Object("Canvas/ModalBackdrop");
    messages.SetDisplayMessageSettings(5.0f, 2, 10.0f, 2.0f, 1);
    messages.DisplayMessage("still early");
    EXPECT_EQ(log.Lines().size(), 3u);
    EXPECT_TRUE(messages.QueuedLabelInstances().empty());
}

TEST(DisplayMessageManagerSetupTest, MissingCanvasThrows) {
    Engine::Scene scene;
    scene.CreateObject("Display").AddComponent<DisplayMessageManager>();
    TestSupport::LogCapture log;
    // Caught by hand rather than with EXPECT_THROW, so that the message can be compared.
    try {
        DisplayMessageManager::Instance(scene);
        FAIL() << "no exception";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "UICanvas not set in DisplayMessageManager.");
    }
}

} // namespace
