/*
 * Checks the pure rules that pick a sound: a digit's note, the tick at a flag and the fanfare for
 * a change of game state. No game or audio is started; the tests pass plain values to SoundCues
 * and compare its answers. The flag and state rules look at a pair of values, before and now, so
 * the tables hold steps in both directions as well as steps that stand still.
 */
#include "game/sound/SoundCues.h"

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string_view>

namespace {

using Zintra::GameStateEnum;
using Zintra::SoundCues;

TEST(SoundCues, EachDigitHasANoteOfItsOwnAndNothingElseHasOne) {
    // A set drops duplicates, so its size of ten after ten insertions proves that no two digits
    // share a note.
    std::set<std::string_view> notes;
    for (int digit = 0; digit <= 9; ++digit) {
        const auto note = SoundCues::DigitNote(digit);
        ASSERT_TRUE(note.has_value()) << digit;
        notes.insert(*note);
    }
    EXPECT_EQ(notes.size(), 10u);
    EXPECT_EQ(SoundCues::DigitNote(3), "digit-3");
    for (int notADigit : {-1, 10, 42}) {
        EXPECT_FALSE(SoundCues::DigitNote(notADigit).has_value()) << notADigit;
    }
}

TEST(SoundCues, ATickSoundsOnlyWhenTheRunPassesATenthFlag) {
    struct Case {
        int before;
        int now;
        bool tick;
    };
    // A tick needs a multiple of ten above before and up to now: 9 to 10 ticks, 10 to 11 does not.
    // Zero is no flag, so -1 to 0 is silent, and so is a run that goes back, as from 30 to 10. A
    // jump from 5 to 25 passes two flags but still gives a single yes.
    const Case cases[] = {
        {8, 9, false},   {9, 10, true},   {10, 10, false}, {10, 11, false}, {19, 20, true},
        {5, 25, true},   {12, 19, false}, {-1, 0, false},  {-1, 10, true},  {-3, 9, false},
        {20, -1, false}, {30, 10, false}, {99, 100, true}, {0, 9, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SoundCues::PassesTickFlag(c.before, c.now), c.tick) << c.before << " -> " << c.now;
    }
    // The third argument is the distance between flags: with 3, the step from 2 to 3 ticks. A
    // distance of 0 means no flags at all and must not end in a division by zero.
    EXPECT_TRUE(SoundCues::PassesTickFlag(2, 3, 3));
    EXPECT_FALSE(SoundCues::PassesTickFlag(2, 3, 0));
}

TEST(SoundCues, AFinishAndTheTrophyScreenEachHaveAFanfare) {
    struct Case {
        GameStateEnum before;
        GameStateEnum now;
        std::optional<std::string_view> sound;
    };
    // The state before matters as much as the new one. Reaching the completed race sounds the
    // finish from the active race, but not from the main menu or on the way back from the trophy
    // screen, and staying in a state never repeats its fanfare.
    const Case cases[] = {
        {GameStateEnum::FixedLengthRaceActive, GameStateEnum::FixedLengthRaceComplete, SoundCues::FINISH},
        {GameStateEnum::FixedLengthRaceComplete, GameStateEnum::NewRaceRecordScreen, SoundCues::RECORD},
        {GameStateEnum::FixedLengthRaceComplete, GameStateEnum::FixedLengthRaceComplete, std::nullopt},
        {GameStateEnum::NewRaceRecordScreen, GameStateEnum::FixedLengthRaceComplete, std::nullopt},
        {GameStateEnum::MainMenu, GameStateEnum::FixedLengthRaceComplete, std::nullopt},
        {GameStateEnum::NewRaceRecordScreen, GameStateEnum::NewRaceRecordScreen, std::nullopt},
        {GameStateEnum::MainMenu, GameStateEnum::FixedLengthRaceActive, std::nullopt},
        {GameStateEnum::FixedLengthRaceActive, GameStateEnum::MainMenu, std::nullopt},
        {GameStateEnum::Training, GameStateEnum::MainMenu, std::nullopt},
        {GameStateEnum::MainMenu, GameStateEnum::QuibCustomization, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SoundCues::ForStateChange(c.before, c.now), c.sound)
            << Zintra::GameStateName(c.before) << " -> " << Zintra::GameStateName(c.now);
    }
}

} // namespace
