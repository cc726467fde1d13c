/*
 * Plays races and training on a small world, key by key and frame by frame, and checks the clock,
 * the runner, the pi display and the messages. A run begins with StartRace, or with SetGameState
 * and then GameReset; correct digits then move the runner's target flag on, and frames carry the
 * runner towards it. The fallback text measure makes widths countable in characters. Tests with a
 * table of cases play them all in one world and start a new run for each, so a case also shows
 * that nothing is left over from the one before.
 */
#include "game/ZintraController.h"

#include "engine/rendering/WorldText.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiQueries.h"
#include "game/race/PiDigits.h"
#include "game/race/PiTraining.h"
#include "library/ui/DisplayMessageManager.h"
#include "library/ui/DisplayMessageSettings.h"

#include "tests/game/RaceTestScene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using Zintra::GameStateEnum;

// Digits without the decimal point, ready to be typed: Pi(3) is "314".
std::string Pi(int digits) {
    return std::string(Zintra::PiDigits::PiString.substr(0, digits));
}

// The transient lines on screen or waiting for their delay.
std::vector<std::string> Messages(Engine::Scene& scene) {
    // Lines in use come first, then the queued ones, so finding a text here does not prove that it
    // is visible yet. Lines without a label are skipped.
    auto& display = Orvalis::UserInterface::DisplayMessageManager::Instance(scene);
    std::vector<std::string> texts;
    for (const auto* lines : {&display.InUseLabelInstances(), &display.QueuedLabelInstances()}) {
        for (const auto& line : *lines) {
            if (line->label != nullptr) {
                texts.push_back(line->label->GetText());
            }
        }
    }
    return texts;
}

bool Contains(const std::vector<std::string>& texts, const std::string& text) {
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

// One button, Key3, stands for the whole pad.
bool PadInteractable(const TestSupport::RaceTestScene& world) {
    return world.Object("Canvas/GameUIPanel/Key3").GetComponent<Engine::Button>()->Interactable();
}

class RacePlay : public testing::Test {
protected:
    TestSupport::RaceTestScene world;
    // Bound to the controller inside world, so world has to be declared first.
    Zintra::ZintraController& game = *world.controller;
};

// The flags lie 6 units apart: 25 digits put the last one at 150, and in the tests below 10 digits
// lead to 60 and 3 digits to 18.
TEST_F(RacePlay, TwentyFiveDigitsWithoutMistakeStopTheClockWhenTheRunnerReachesTheFinish) {
    world.StartRace(25);
    EXPECT_TRUE(Contains(Messages(world.scene), "Enter Pi to start!"));
    // Half a second without a key must neither start the clock nor move the runner from its
    // starting place at -1.4.
    world.Frames(30);
    EXPECT_FALSE(game.TimerStarted());
    EXPECT_FLOAT_EQ(game.CurrentPlayerPosition(), -1.4f);

    world.Key('3');
    EXPECT_TRUE(game.TimerStarted());
    world.Frames(11);
    // The first 3 is already typed, so it is cut off. A key takes its own frame and 11 more, 12 in
    // all or 0.2 seconds, which makes about 5 seconds for 25 digits: fast enough that the runner
    // is still short of the finish after the last key.
    world.Type(Pi(25).substr(1), 11);
    const float clockAtLastKey = game.ElapsedRaceTime();
    EXPECT_EQ(game.TotalCorrectInputs(), 25);
    EXPECT_LT(game.CurrentPlayerPosition(), 150.0f);

    // The clock runs on after the last key until the runner reaches its last flag.
    world.RunUntil([&] { return game.CurrentPlayerPosition() >= 150.0f; });
    const float clockAtFinish = game.ElapsedRaceTime();
    // Kept for the braking distance checked below, v² / (2 · 50): a runner crossing at 30 units/s
    // stops 9 units further on. The tolerance there is two frames of travel plus 0.1, as the speed
    // is read on the first frame at or past the line.
    const float speedAtFinish = game.CurrentRunSpeed();
    EXPECT_GT(clockAtFinish, clockAtLastKey);
    EXPECT_FALSE(game.TimerStarted());

    world.RunUntil([&] { return game.RaceIsComplete(); });
    EXPECT_FLOAT_EQ(game.ElapsedRaceTime(), clockAtFinish);
    EXPECT_FLOAT_EQ(game.CurrentRunSpeed(), 0.0f);
    // Past the finish the runner brakes at 50 units/s² from the speed it crossed the line at.
    EXPECT_NEAR(game.CurrentPlayerPosition(), 150.0f + speedAtFinish * speedAtFinish / 100.0f,
                speedAtFinish * 2.0f * TestSupport::RaceTestScene::FRAME + 0.1f);
    EXPECT_EQ(game.LargestCorrectSequence(), 25);
    EXPECT_EQ(game.ErrorCount(), 0);
    EXPECT_FLOAT_EQ(game.LargestCorrectSequenceElapsedTime(), clockAtFinish);
    // The game state is read one frame after the race reports itself complete.
    world.Frame();
    EXPECT_EQ(game.GameState(), GameStateEnum::FixedLengthRaceComplete);

    // Keys after the finish change nothing.
    world.Type("9 ");
    // The 9 could have added an error and the space a correct digit, so both counts are checked.
    EXPECT_EQ(game.TotalCorrectInputs(), 25);
    EXPECT_EQ(game.ErrorCount(), 0);
}

TEST_F(RacePlay, AWrongFirstKeyStartsTheClockShowsTheRedThreeAndLocksKeysForASecond) {
    world.StartRace(25);
    world.Key('5');
    EXPECT_TRUE(game.TimerStarted());
    EXPECT_TRUE(game.IsFalling());
    // The display shows the digit that was due, not the 5 that was typed.
    EXPECT_EQ(world.PiText(), "<color=\"red\">3</color>  ");
    EXPECT_EQ(game.CurrentPiDigit(), 1);
    EXPECT_EQ(game.ErrorCount(), 1);
    EXPECT_TRUE(Contains(Messages(world.scene), "Oops!"));
    EXPECT_TRUE(Contains(Messages(world.scene), "Correct number is 3!"));
    // The pad's buttons are checked one frame after the mistake.
    world.Frame();
    EXPECT_FALSE(PadInteractable(world));

    // With the frames before and the key after, about 43 frames or 0.7 seconds have passed since
    // the mistake, still inside the lock. The 3 would be the right digit, so only the lock can
    // keep it from counting.
    world.Frames(40);
    world.Key('3');
    EXPECT_EQ(game.TotalCorrectInputs(), 0) << "locked within the first second";
    EXPECT_FLOAT_EQ(game.CurrentPlayerPosition(), -1.4f);

    world.RunUntil([&] { return !game.IsFalling(); });
    EXPECT_TRUE(PadInteractable(world));
    // The clock keeps running during the fall, so a mistake costs at least a second of race time.
    EXPECT_GE(game.ElapsedRaceTime(), 1.0f);
    EXPECT_TRUE(Contains(Messages(world.scene), "Restart Pi!"));
    world.Key('3');
    EXPECT_EQ(game.TotalCorrectInputs(), 1);
}

TEST_F(RacePlay, AMistakeAfterThreeDigitsShowsTheRightDigitInRedAndRestartsPiButKeepsTheFlags) {
    world.StartRace(25);
    // The 2 stands where the second 1 of 3.141 belongs.
    world.Type("3142");
    EXPECT_EQ(world.PiText(), "3.14<color=\"red\">1</color>  ");
    EXPECT_EQ(game.CurrentPiDigit(), 1);
    // A mistake sends pi back to its first digit and ends the current sequence, but the total,
    // which sets the runner's target flag, and the best sequence stay at 3.
    EXPECT_EQ(game.TotalCorrectInputs(), 3);
    EXPECT_EQ(game.CurrentSequenceLength(), 0);
    EXPECT_EQ(game.LargestCorrectSequence(), 3);

    // The runner also stands still before it sets off from -1.4, so speed 0 alone would end the
    // wait at once; the position has to be past 0 as well.
    world.RunUntil([&] { return game.CurrentPlayerPosition() > 0.0f && game.CurrentRunSpeed() == 0.0f; });
    EXPECT_GE(game.CurrentPlayerPosition(), 18.0f);
    EXPECT_LT(game.CurrentPlayerPosition(), 19.2f);
    world.RunUntil([&] { return !game.IsFalling(); });
    world.Key('3');
    // The 3 is the first digit of pi again but the fourth correct input of the race.
    EXPECT_EQ(game.TotalCorrectInputs(), 4);
    EXPECT_EQ(game.CurrentPiDigit(), 2);
}

TEST_F(RacePlay, ThePerfectPiRaceEndsAtTheFirstMistakeAfterTheRunToTheLastCorrectFlag) {
    world.StartRace(-1, true);
    EXPECT_TRUE(Contains(Messages(world.scene), "Race ends on first mistake!"));
    // The length -1 passed to StartRace becomes the largest number of digits the game knows.
    EXPECT_EQ(game.CurrentRaceLength(), Zintra::PiDigits::MaxPiDigits);
    world.Type("3149");
    world.RunUntil([&] { return game.RaceIsComplete(); });
    EXPECT_GE(game.CurrentPlayerPosition(), 18.0f);
    EXPECT_LT(game.CurrentPlayerPosition(), 20.0f);
    EXPECT_EQ(game.LargestCorrectSequence(), 3);
    world.Frame();
    EXPECT_EQ(game.GameState(), GameStateEnum::FixedLengthRaceComplete);
}

// No digit was right, so there is no flag to run to and the race can end where the runner stands.
TEST_F(RacePlay, APerfectPiRaceLostOnTheFirstKeyEndsWithoutTheRunnerMoving) {
    world.StartRace(-1, true);
    world.Key('1');
    world.RunUntil([&] { return game.RaceIsComplete(); });
    EXPECT_FLOAT_EQ(game.CurrentPlayerPosition(), -1.4f);
    EXPECT_FALSE(game.TimerStarted());
}

TEST_F(RacePlay, TypingFasterThanTheRunnerNeverDropsBelowTheMinimumUntilPastTheTarget) {
    world.StartRace(25);
    // Ten keys in ten frames put the target at 60 while the runner has barely left the start.
    world.Type(Pi(10));
    float fastest = 0.0f;
    while (game.CurrentPlayerPosition() < 60.0f) {
        world.Frame();
        // The runner starts from a standstill, so the minimum of 6 is checked only after it has
        // passed 0.
        if (game.CurrentPlayerPosition() > 0.0f) {
            EXPECT_GE(game.CurrentRunSpeed(), 6.0f);
        }
        fastest = std::max(fastest, game.CurrentRunSpeed());
    }
    EXPECT_GT(fastest, 20.0f) << "ten flags behind, the runner picks up speed";
    world.RunUntil([&] { return game.CurrentRunSpeed() == 0.0f; });
    // It comes to rest about one unit beyond the flag at 60, not on it.
    EXPECT_GE(game.CurrentPlayerPosition(), 61.0f);
    EXPECT_LT(game.CurrentPlayerPosition(), 61.2f);
}

TEST_F(RacePlay, SpaceEntersTheRightDigit) {
    world.StartRace(25);
    world.Type("   ");
    EXPECT_EQ(world.PiText(), "3.14");
    EXPECT_EQ(game.TotalCorrectInputs(), 3);
}

TEST_F(RacePlay, KeysTypedWithinOneFrameAreEnteredInTheOrderTyped) {
    struct Case {
        const char* keys;
        std::string display;
        int errors;
    };
    // A space enters whichever digit is due, so "3 4 " reads 3, 1, 4, 1.
    const Case cases[] = {
        {"31", "3.1", 0},
        {"31415926", "3.1415926", 0},
        {"3 4 ", "3.141", 0},
        {"13", "<color=\"red\">3</color>  ", 1},
        // A key pressed twice between two frames is typed twice.
        {"33", "3.<color=\"red\">1</color>  ", 1},
    };
    for (const Case& c : cases) {
        // Starting a new race clears the display and the error count of the case before.
        world.StartRace(25);
        // The keys go straight to the input, because the world's Key would run a frame after each
        // one and spread them out.
        for (const char* key = c.keys; *key != '\0'; ++key) {
            world.scene.Input().PressKey(*key == ' ' ? Engine::KeyCode::Space
                                                     : Engine::Input::DigitKey(*key - '0'));
        }
        world.Frame();
        EXPECT_EQ(world.PiText(), c.display) << c.keys;
        EXPECT_EQ(game.ErrorCount(), c.errors) << c.keys;
    }
}

TEST_F(RacePlay, APadTapAndKeysWithinOneFrameAreEnteredInTheOrderMade) {
    struct Case {
        const char* events; // a digit is its key, "T3"/"T1" a tap on that pad button
        std::string display;
    };
    const Case cases[] = {
        {"3T1", "3.1"}, {"T31", "3.1"}, {"T3T1", "3.1"}, {"T314", "3.14"}, {"3T14", "3.14"},
    };
    for (const Case& c : cases) {
        world.StartRace(25);
        Engine::Input& input = world.scene.Input();
        for (const char* event = c.events; *event != '\0'; ++event) {
            if (*event != 'T') {
                input.PressKey(Engine::Input::DigitKey(*event - '0'));
                continue;
            }
            // Steps from the T to the pad digit after it, which must be 3 or 1, the two buttons
            // this world has.
            ++event;
            const auto button =
                Engine::UiQueries::FindTopmostButton(world.scene, std::string("Key") + *event);
            ASSERT_TRUE(button.has_value());
            // Finger down and up again at the button's centre with no frame between them, so the
            // whole tap has to survive inside one frame.
            input.SetTouch(true, button->center);
            input.SetTouch(false, button->center);
        }
        // Four frames and not one, so the check is on the order of the digits and not on the frame
        // they land in.
        world.Frames(4);
        EXPECT_EQ(world.PiText(), c.display) << c.events;
        EXPECT_EQ(game.ErrorCount(), 0) << c.events;
    }
}

TEST_F(RacePlay, AKeyOnceTheRaceIsRunLeavesTheStoppedClockAlone) {
    struct Case {
        const char* story;
        int length;
        bool perfectPi;
        std::string keys;
        bool braking; // the Quib still moves once the clock has stopped
    };
    const Case cases[] = {
        {"25 digits, a key while the Quib brakes past the last flag", 25, false, Pi(25), true},
        {"perfect pi lost, a key while the Quib runs out", -1, true, "3149", true},
        {"perfect pi lost on the first key, a key as the race ends", -1, true, "1", false},
    };
    for (const Case& c : cases) {
        world.StartRace(c.length, c.perfectPi);
        world.Type(c.keys);
        // The clock stops at the last flag in a race that is run to its end, but at the mistake in
        // a lost perfect-pi race.
        world.RunUntil([&] { return !game.TimerStarted(); });
        const float stopped = game.ElapsedRaceTime();
        const int correct = game.TotalCorrectInputs();
        // The runner that still brakes leaves the race open; after a loss on the first key it
        // never moved, so the race is complete as soon as the clock has stopped.
        EXPECT_EQ(game.RaceIsComplete(), !c.braking) << c.story;
        // A digit and a space: the space would enter the right digit whatever is due, so the pair
        // tries both ways of restarting the clock.
        world.Key('3');
        world.Key(' ');
        EXPECT_FALSE(game.TimerStarted()) << c.story;
        world.RunUntil([&] { return game.RaceIsComplete(); });
        EXPECT_FLOAT_EQ(game.ElapsedRaceTime(), stopped) << c.story;
        EXPECT_EQ(game.TotalCorrectInputs(), correct) << c.story;
    }
}

TEST_F(RacePlay, TheAnswerToAMistakeShowsInTheFrameOfTheKey) {
    struct Case {
        const char* story;
        GameStateEnum state;
        std::string keys;
        std::vector<std::string> answer;
    };
    const Case cases[] = {
        {"a wrong first key", GameStateEnum::FixedLengthRaceActive, "5", {"Correct number is 3!", "Oops!"}},
        {"a slip while the start hints fade",
         GameStateEnum::FixedLengthRaceActive,
         "35",
         {"Correct number is 1!", "Oops!"}},
        {"a slip in training", GameStateEnum::Training, "35", {"Restart!", "Correct number is 1!"}},
    };
    for (const Case& c : cases) {
        // Set by hand and not through StartRace, which would turn the training case into a race.
        game.SetGameState(c.state);
        game.GameReset(25);
        world.Frames(30);
        // All keys but the last are correct and are typed 5 frames apart; for "5" this types
        // nothing. The last key is the mistake and gets exactly one frame.
        world.Type(c.keys.substr(0, c.keys.size() - 1), 5);
        world.Key(c.keys.back());
        // Lines in use only, since a queued answer would be too late. Their order matters: the two
        // answers must hold the first two places, ahead of any start hint still showing.
        const auto& shown =
            Orvalis::UserInterface::DisplayMessageManager::Instance(world.scene).InUseLabelInstances();
        ASSERT_GE(shown.size(), 2u) << c.story;
        for (size_t i = 0; i < 2; ++i) {
            EXPECT_EQ(shown[i]->label->GetText(), c.answer[i]) << c.story;
            EXPECT_TRUE(shown[i]->textObject->ActiveInHierarchy()) << c.story;
            // Full opacity, so the answer does not fade in over later frames.
            EXPECT_FLOAT_EQ(shown[i]->label->GetColor().a, 1.0f) << c.story;
        }
        world.Frames(90);
        EXPECT_FALSE(Contains(Messages(world.scene), "Enter Pi to start!"))
            << c.story << ": the hints are gone";
    }
}

TEST_F(RacePlay, ThePadButtonsEnterTheirDigits) {
    world.StartRace(25);
    // No frame runs between the clicks and the check, so the digits have to be entered by the
    // click itself.
    world.Object("Canvas/GameUIPanel/Key3").GetComponent<Engine::Button>()->Click();
    world.Object("Canvas/GameUIPanel/Key1").GetComponent<Engine::Button>()->Click();
    EXPECT_EQ(world.PiText(), "3.1");
}

TEST_F(RacePlay, ThePiDisplayDropsOldDigitsAndWholeRedDigitsOnceTheTextIsWiderThanItsBox) {
    world.StartRace(25);
    // The box is 3.1 wide and a character takes 0.25, so 12 characters fill 3.0 and a thirteenth
    // would need 3.25. The point and 14 digits make 15 characters, and the expected text drops the
    // first three.
    world.Type(Pi(14));
    // 15 characters "3.141592653589 7" do not fit; the last 12 do.
    EXPECT_EQ(world.PiText(), (std::string("3.") + Pi(14).substr(1)).substr(3));
    world.Key('0'); // the 15th digit is 9
    world.RunUntil([&] { return !game.IsFalling(); });
    const auto count = [](const std::string& text, const std::string& part) {
        size_t found = 0;
        for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
            ++found;
        }
        return found;
    };
    // Twelve further digits fill the box by themselves, so by the end the red digit must have been
    // pushed out. On the way its opening and closing tags have to go together, or the display
    // would show half a tag.
    for (char digit : Pi(12)) {
        world.Key(digit);
        const std::string& text = world.PiText();
        EXPECT_EQ(count(text, "<color"), count(text, "</color>")) << text;
        EXPECT_LE(game.PiDisplay->TextBounds().Size().x, 3.1f + 1e-4f) << text;
    }
    EXPECT_EQ(world.PiText().find("color"), std::string::npos) << "the red digit has scrolled off whole";
}

// The display's text without its colour and bold tags.
std::string PlainText(const std::string& rich) {
    std::string plain;
    bool inTag = false;
    for (char c : rich) {
        if (c == '<' || c == '>') {
            // The brackets set the flag and are not copied, so "<b>3</b>.1" gives "3.1". Spaces
            // outside tags are kept.
            inTag = c == '<';
        } else if (!inTag) {
            plain += c;
        }
    }
    return plain;
}

TEST_F(RacePlay, TrainingShowsThePeekedDigitsTheDisplayCannotHoldOnALineBelowIt) {
    auto* overflow = world.Object("TrainingPeekDisplay").GetComponent<Engine::WorldText>();
    // The world leaves this line unwired, so the test connects it before training starts.
    game.TrainingPeekDisplay = overflow;
    game.SetGameState(GameStateEnum::Training);
    game.GameReset(-1);
    world.Frame();
    EXPECT_FALSE(overflow->Owner().ActiveSelf()) << "five peeked digits fit the display";

    // 30 peeked digits do not fit a box of 12 characters: the farthest go below, in rows of up to
    // 24 of the half-size digits, balanced.
    game.OnChangeQuibDigitPeekApply("30");
    EXPECT_EQ(PlainText(world.PiText()), "3.1415926535");
    EXPECT_NE(world.PiText().find("<b>3</b>"), std::string::npos) << world.PiText();
    EXPECT_TRUE(overflow->Owner().ActiveSelf());
    // The 12 characters above hold the point and 11 digits, so the overflow starts at the twelfth
    // digit and has 19 of them.
    EXPECT_EQ(overflow->Text(), Pi(30).substr(11));
    // The typed history gives way before the digit to type now; the overflow moves along.
    world.Key('3');
    EXPECT_EQ(PlainText(world.PiText()), "141592653589");
    EXPECT_NE(world.PiText().find("<b>1</b>"), std::string::npos) << world.PiText();
    // With the 3 and its point gone the display holds 12 digits, the second to the thirteenth, and
    // the overflow has the 18 after them: 30 peeked digits again, shifted by one.
    EXPECT_EQ(overflow->Text(), Pi(31).substr(13));

    game.OnChangeQuibDigitPeekApply("56");
    const std::string rest = Pi(56).substr(11);
    // The text counts from the first digit again although a 3 had been typed, so changing the peek
    // starts the run over. 56 digits less the 11 on the display leave 45, too many for one row of
    // 24; they split into 23 and 22, not 24 and 21.
    EXPECT_EQ(overflow->Text(), rest.substr(0, 23) + "\n" + rest.substr(23)) << "45 digits on two rows";

    // With few peeked digits only the oldest typed ones go, as in a race.
    game.OnChangeQuibDigitPeekApply("5");
    EXPECT_FALSE(overflow->Owner().ActiveSelf());
    world.Type(Pi(20), 2);
    // 20 typed and 5 peeked digits with the point make 26 characters, of which the last 12 stay.
    const std::string all = "3." + Pi(25).substr(1);
    EXPECT_EQ(PlainText(world.PiText()), all.substr(all.size() - 12));
    EXPECT_LE(game.PiDisplay->TextBounds().Size().x, 3.1f + 1e-4f) << world.PiText();

    // Peeking far again gives the overflow line something to show, so that the race has something
    // to hide.
    game.OnChangeQuibDigitPeekApply("30");
    world.StartRace(25);
    EXPECT_FALSE(overflow->Owner().ActiveSelf()) << "races have no overflow";
}

TEST_F(RacePlay, TrainingEndsAtTheLastKnownDigitOfPiAndStartsAgain) {
    game.SetGameState(GameStateEnum::Training);
    game.GameReset(-1);
    world.Frame();
    const int start = Zintra::PiTraining::MaxTrainingStartPiDigit;
    // Counts both ends: with 100 known digits and a start at 91 there would be 10 left to type.
    const int known = Zintra::PiDigits::PiStringLength - start + 1;
    game.OnChangeQuibStartingPointApply(std::to_string(start));
    // Spaces enter the right digits without the test having to know them.
    world.Type(std::string(static_cast<size_t>(known), ' '), 30);
    EXPECT_EQ(game.TotalCorrectInputs(), known);
    world.Key(' ');
    EXPECT_EQ(game.TotalCorrectInputs(), known) << "no digit past the last one is taken";
    world.RunUntil([&] { return Contains(Messages(world.scene), "Maximum Pi Digist Reached!  Restart!"); });
    // The total falling back to 0 is the sign of the restart, which keeps training on and returns
    // to the chosen starting digit, not to the first digit of pi.
    world.RunUntil([&] { return game.TotalCorrectInputs() == 0; });
    EXPECT_EQ(game.GameState(), GameStateEnum::Training);
    EXPECT_EQ(game.CurrentPiDigit(), start);
}

TEST_F(RacePlay, TouchAboveThePadPausesOnceAndFreezesTheClock) {
    world.StartRace(25);
    world.Key('3');
    world.Frames(10);
    // Pixel y counts from the bottom: 1200 of 1920 is well above the pad line at y −2.1.
    world.scene.Input().SetTouch(true, {540.0f, 1200.0f});
    world.Frame();
    EXPECT_TRUE(game.GamePaused());
    const float clock = game.ElapsedRaceTime();
    const float position = game.CurrentPlayerPosition();
    // A whole second of frames passes while paused, and neither the clock nor the runner may move.
    world.Frames(60);
    EXPECT_FLOAT_EQ(game.ElapsedRaceTime(), clock);
    EXPECT_FLOAT_EQ(game.CurrentPlayerPosition(), position);
    world.Key('1');
    // Still the one digit from before the pause: the 1 was due, but keys do not count while
    // paused.
    EXPECT_EQ(game.TotalCorrectInputs(), 1);
    world.scene.Input().SetTouch(false, {540.0f, 1200.0f});

    // Resumes through the controller, because the resume button of this world is not wired.
    game.SetGamePaused(false);
    world.Frames(5);
    EXPECT_GT(game.ElapsedRaceTime(), clock);
}

TEST_F(RacePlay, TheClockKeepsTimeThroughTenMinutesOfFrames) {
    // One correct digit and no mistake keep a perfect-pi race open, so the clock can run for as
    // long as the test needs.
    world.StartRace(-1, true);
    world.Key('3');
    // Ten minutes of 60 seconds at 60 frames a second, 36000 frames.
    const int frames = 10 * 60 * 60;
    world.Frames(frames);
    // Added up frame by frame in single precision the clock fell a tenth of a second behind by now.
    EXPECT_NEAR(game.ElapsedRaceTime(), frames * double{TestSupport::RaceTestScene::FRAME}, 0.005);
    EXPECT_EQ(game.TimerText->Text(), "10:00.00");
}

TEST_F(RacePlay, TouchOnThePadDoesNotPause) {
    world.StartRace(25);
    // Pixel 200 of 1920 lies near the bottom of the screen, on the pad's side of the line that the
    // pause test touches above.
    world.scene.Input().SetTouch(true, {540.0f, 200.0f});
    world.Frames(3);
    EXPECT_FALSE(game.GamePaused());
}

TEST_F(RacePlay, TheBackKeyPausesTheRaceWithoutQuitting) {
    world.StartRace(25);
    world.scene.Input().PressKey(Engine::KeyCode::Back);
    world.Frame();
    EXPECT_TRUE(game.GamePaused());
    // The headless application records a request to quit, so the test can see that the key was
    // spent on the pause alone.
    EXPECT_FALSE(world.scene.App().QuitRequested());
}

} // namespace
