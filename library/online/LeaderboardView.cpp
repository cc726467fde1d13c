/*
 * Picks the list of a board that belongs to a view and refills it from one backend answer. Fill
 * gets its target through Rows, so both agree on which list a view owns. The other three lists of
 * the board stay as they were.
 */
#include "library/online/LeaderboardView.h"

#include "library/online/StatisticPostingRule.h"
#include "library/util/CountryCodes.h"

namespace Orvalis::Cloud::PlayfabIntegration {

std::vector<LeaderboardEntry>& LeaderboardViewAnswer::Rows(Leaderboard& board, LeaderboardView view) {
    switch (view) {
    case LeaderboardView::Global:
        return board.GlobalEntries;
    case LeaderboardView::AroundPlayer:
        return board.PlayerGlobalEntries;
    case LeaderboardView::Friends:
        return board.FriendEntries;
    case LeaderboardView::FriendsAroundPlayer:
        break;
    }
    // FriendsAroundPlayer breaks out to here, so the function ends in a return whatever the view.
    return board.PlayerFriendEntries;
}

void LeaderboardViewAnswer::Fill(Leaderboard& board, LeaderboardView view, const GetLeaderboardResult& answer,
                                 StatisticsAggregationMethod method, const std::string& currentPlayerId,
                                 const Utilities::CountryCodes& countries) {
    std::vector<LeaderboardEntry>& rows = Rows(board, view);
    rows.clear();
    const bool aroundPlayer =
        view == LeaderboardView::AroundPlayer || view == LeaderboardView::FriendsAroundPlayer;
    for (const PlayerLeaderboardEntry& received : answer.Leaderboard) {
        // Tested on the raw value, before conversion. Positions are copied as received, so leaving
        // a row out can leave a gap.
        if (aroundPlayer && received.StatValue == 0) {
            continue;
        }
        LeaderboardEntry entry;
        entry.PlayFabId = received.PlayFabId;
        entry.DisplayName = received.DisplayName;
        entry.position = received.Position;
        // A Min time received as -4200 is shown as 4200.
        entry.statValue = StatisticPostingRule::ToBackendValue(received.StatValue, method);
        entry.isCurrentPlayer = received.PlayFabId == currentPlayerId;
        // Without a profile or location the entry keeps its default PlayerLocation.
        if (received.Profile && !received.Profile->Locations.empty()) {
            const auto& code = received.Profile->Locations.front().CountryCode;
            entry.PlayerLocation = countries.GetCountryFrom2LetterCode(code.value_or(""));
        }
        rows.push_back(std::move(entry));
    }
}

} // namespace Orvalis::Cloud::PlayfabIntegration
