#pragma once

#include "engine/core/Event.h"
#include "library/ui/ListViewContentController.h"
#include "library/ui/TabViewPanelWithListViewContentController.h"
#include "library/util/CountryCodes.h"

#include <string>
#include <vector>

namespace Engine {
class Animator;
}

namespace Orvalis::Cloud::PlayfabIntegration {
class PlayFabCachePreferences;
struct LeaderboardEntry;
} // namespace Orvalis::Cloud::PlayfabIntegration

namespace Zintra {

class ZintraPlayerPreferences;

// The tabbed top-scores panel: one tab per race length, the perfect-pi race first, each a list of
// the best results of that race. The personal board lists the player's own records, best first;
// its rows are not selectable. The world and friends boards list the cached boards, the top
// followed by the rows around the player, the player's row highlighted (a "No Entry" row of their
// own when the board lacks them); a tap on a row reports the player's id. The tabs are built once by
// SetContent; RefreshListViewContent refills the lists from the records and the cache as they are then.
class QuibTopScoresPanelController
    : public Orvalis::UserInterface::PanelSystem::TabViewPanelWithListViewContentController {
public:
    enum class TOP_SCORES_TYPE { LOCAL = 0, WORLD = 1, FRIENDS = 2 };

    static constexpr int MAX_ROWS = 10;
    static constexpr const char* NO_ENTRIES = "No Entries";
    static constexpr const char* STREAK_HEADER = "Pi Streak";
    static constexpr const char* STREAK_BOARD_NAME = "Most Pi Digits";
    static constexpr const char* TIME_HEADER = "Best Time";
    static constexpr const char* TIME_BOARD_SUFFIX = " Best Times";
    static constexpr const char* NO_ENTRY = "No Entry";
    static constexpr const char* YOU = "YOU!";
    static constexpr const char* UNNAMED_PREFIX = "Quib-";
    static constexpr const char* STREAK_STATISTIC = "PI";
    static constexpr const char* FRIEND_INVITATION = "AddFriendAdvertisement";
    static constexpr const char* FLAG_IMAGE = "FlagImage";
    static constexpr const char* REFRESH_BUTTON = "RefreshButton";
    static constexpr const char* IS_REFRESHING = "IsRefreshing";
    static constexpr const char* WORLD_ONE_CYCLE_STATE = "WorldLeaderboardRefreshButton_Refreshing";
    static constexpr const char* FRIENDS_ONE_CYCLE_STATE = "FriendLeaderboardRefreshButton_Refreshing";
    static constexpr Engine::Color PLAYER_ROW_COLOUR{229.0f / 255.0f, 120.0f / 255.0f, 253.0f / 255.0f,
                                                     100.0f / 255.0f};

    // The three race arrays run in parallel, as the controller's race catalogue does. The cache is
    // needed by the online boards only and may be null (no backend): they then show "No Entries".
    void SetContent(ZintraPlayerPreferences& playerPrefs,
                    Orvalis::Cloud::PlayfabIntegration::PlayFabCachePreferences* playFabPrefs,
                    std::vector<std::string> RaceNames, std::vector<int> RaceLengths,
                    std::vector<std::string> PlayFabStatsNames, TOP_SCORES_TYPE scoreType);

    // The player's records of the race named by the list's tag; nothing when the tag is no number.
    void CreateLocalTopScoresList(ListView& lvcc);
    void
    CreateTopScoresList(ListView& lvcc,
                        const std::vector<Orvalis::Cloud::PlayfabIntegration::LeaderboardEntry>& lbEntries);
    // The refresh button turning while boards are requested, stopped, or turning once.
    void StartRefreshButtonAnimation();
    void StopRefreshButtonAnimation();
    void StartOneCycleRefreshButtonAnimation();
    // The index of the length in RaceLengths, or -1.
    [[nodiscard]] int GetIndexForRaceLength(int raceLength) const;
    [[nodiscard]] TOP_SCORES_TYPE ScoreType() const { return scoreType; }
    [[nodiscard]] bool HideAddFriendAd() const { return hideAddFriendAd; }

    // Friends up to which the friends board invites the player to add more.
    int ShowRewardFriendLimit = 0;
    // A row of an online board was tapped: the player id of that row.
    Engine::Event<std::string, QuibTopScoresPanelController> PlayerSelectedFromListEvent;

protected:
    void OnCreateTabPanels() override;
    void OnCreateListViewContent(ListView& lvcc) override;
    void OnRefreshListViewContent(ListView& lvcc) override;

private:
    // The data a tab's list shows: the race length on the personal board, the statistic online.
    [[nodiscard]] std::string ListTag(size_t raceIndex) const;
    void SetListTag(Engine::SceneObject& tab, size_t raceIndex) const;
    void FillList(ListView& lvcc);
    void OnListViewItemSelected(ListView* sender, ListView::Row* const& pecc);
    [[nodiscard]] std::string
    NameColumn(const Orvalis::Cloud::PlayfabIntegration::LeaderboardEntry& entry) const;
    [[nodiscard]] bool
    ShowsDisplayName(const Orvalis::Cloud::PlayfabIntegration::LeaderboardEntry& entry) const;
    // The country's banner beside an id, none beside a name or the player's own row.
    void ShowFlag(ListView::Row& row,
                  const Orvalis::Cloud::PlayfabIntegration::LeaderboardEntry* entry) const;
    Engine::Animator* RefreshButtonAnimator();

    ZintraPlayerPreferences* playerPrefs = nullptr;
    Orvalis::Cloud::PlayfabIntegration::PlayFabCachePreferences* playFabPrefs = nullptr;
    bool hideAddFriendAd = false;
    Engine::Animator* refreshButtonAnimator = nullptr;
    Orvalis::Utilities::CountryCodes countries;
    std::vector<std::string> RaceNames;
    std::vector<int> RaceLengths;
    std::vector<std::string> PlayFabStatsNames;
    TOP_SCORES_TYPE scoreType = TOP_SCORES_TYPE::LOCAL;
};

} // namespace Zintra
