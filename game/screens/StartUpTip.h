#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Zintra {

// Which start-up tip a player sees, from a roll of 0-99 and what the player has done so far: a
// nameless Quib is told to get a name, a player with little training to train, and a player
// without friends to look at the leaderboards. A named, trained player with friends gets none.
class StartUpTip {
public:
    static constexpr int MaxTrainingSessionsForTip = 9;

    [[nodiscard]] static std::optional<std::string> Choose(int roll, std::string_view displayName,
                                                           int numTrainingSessions, bool hasFriends);
};

} // namespace Zintra
