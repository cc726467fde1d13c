#pragma once

#include "library/online/Leaderboard.h"
#include "library/online/LeaderboardModels.h"
#include "library/online/StatisticsAggregationMethod.h"

#include <string>
#include <vector>

namespace Orvalis::Utilities {
class CountryCodes;
}

namespace Orvalis::Cloud::PlayfabIntegration {

// The four views of a board and how one backend answer becomes the rows of its view.
enum class LeaderboardView { Global, AroundPlayer, Friends, FriendsAroundPlayer };

class LeaderboardViewAnswer {
public:
    // The list of a board that holds the view's rows.
    [[nodiscard]] static std::vector<LeaderboardEntry>& Rows(Leaderboard& board, LeaderboardView view);
    // Replaces the view's rows with the answer's, values in positive form and countries by name. The
    // views around the player leave out rows of value 0: those are players without a result, whom
    // the backend lists anyway.
    static void Fill(Leaderboard& board, LeaderboardView view, const GetLeaderboardResult& answer,
                     StatisticsAggregationMethod method, const std::string& currentPlayerId,
                     const Utilities::CountryCodes& countries);
};

} // namespace Orvalis::Cloud::PlayfabIntegration
