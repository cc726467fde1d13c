/*
 * Checks which start-up tip is chosen for a given roll, display name, number of training sessions
 * and whether the player has friends. Each row of the table becomes a test of its own, named after
 * its description, and a null tip means that none may be given. The rows sit on both sides of the
 * limits: rolls 33 and 34, rolls 66 and 67, and 9 and 10 training sessions.
 */
#include "game/screens/StartUpTip.h"

#include <gtest/gtest.h>

#include <cctype>

namespace {

using Zintra::StartUpTip;

struct TipCase {
    const char* description;
    int roll;
    const char* displayName;
    int trainingSessions;
    bool hasFriends;
    const char* tip; // null: none
};

constexpr const char* NAME_TIP = "Tip: Use Customize to name your Quib!";
constexpr const char* TRAINING_TIP = "Tip: Use training to learn more digits of Pi!";
constexpr const char* LEADERBOARD_TIP = "Tip: Check out the leaderboards, compete with friends!";

class StartUpTipCases : public testing::TestWithParam<TipCase> {};

TEST_P(StartUpTipCases, ChoosesByRollNameTrainingAndFriends) {
    const TipCase& c = GetParam();
    const std::optional<std::string> tip =
        StartUpTip::Choose(c.roll, c.displayName, c.trainingSessions, c.hasFriends);
    if (c.tip == nullptr) {
        // The message after << is evaluated only when the check fails, that is when there is a
        // tip, so an empty optional is not dereferenced here.
        EXPECT_FALSE(tip.has_value()) << *tip;
    } else {
        EXPECT_EQ(tip, c.tip);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Tips, StartUpTipCases,
    testing::Values(
        TipCase{"nameless at 33: name", 33, "", 0, false, NAME_TIP},
        TipCase{"nameless at 0 with friends: name", 0, "", 20, true, NAME_TIP},
        TipCase{"nameless at 34: training", 34, "", 0, false, TRAINING_TIP},
        TipCase{"named at 10: training", 10, "Pi Pie", 0, true, TRAINING_TIP},
        TipCase{"named at 66 after 9 sessions: training", 66, "Pi Pie", 9, true, TRAINING_TIP},
        TipCase{"named at 66 after 10 sessions with friends: none", 66, "Pi Pie", 10, true, nullptr},
        TipCase{"named at 67 with friends: none", 67, "Pi Pie", 0, true, nullptr},
        TipCase{"named at 67 without friends: leaderboards", 67, "Pi Pie", 0, false, LEADERBOARD_TIP},
        TipCase{"nameless at 99 without friends: leaderboards", 99, "", 0, false, LEADERBOARD_TIP},
        TipCase{"nameless at 50 trained with friends: none", 50, "", 10, true, nullptr}),
    [](const testing::TestParamInfo<TipCase>& info) {
        // gtest takes letters, digits and underscores in a test's name, so "nameless at 33: name"
        // becomes "nameless_at_33__name". Two descriptions must not become the same name this way.
        std::string name = info.param.description;
        for (char& c : name) {
            if (!std::isalnum(static_cast<unsigned char>(c))) {
                c = '_';
            }
        }
        return name;
    });

} // namespace
