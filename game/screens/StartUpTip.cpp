/*
 * Tries the tips in a fixed order and returns the first whose condition holds.
 */
#include "game/screens/StartUpTip.h"

namespace Zintra {

std::optional<std::string> StartUpTip::Choose(int roll, std::string_view displayName, int numTrainingSessions,
                                              bool hasFriends) {
    if (displayName.empty() && roll <= 33) {
        return "Tip: Use Customize to name your Quib!";
    }
    // A roll of 20 gets here too once the player has a name; the roll ranges overlap on purpose of
    // order.
    if (roll <= 66 && numTrainingSessions <= MaxTrainingSessionsForTip) {
        return "Tip: Use training to learn more digits of Pi!";
    }
    if (!hasFriends) {
        return "Tip: Check out the leaderboards, compete with friends!";
    }
    return std::nullopt;
}

} // namespace Zintra
