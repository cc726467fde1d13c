#pragma once

#include "library/ui/TabViewPanelWithListViewContentController.h"

#include <string>
#include <vector>

namespace Zintra {

class ZintraPlayerPreferences;

// The tabbed top-scores panel: one tab per race length, the perfect-pi race first, each a list of
// the best results of that race. The personal board lists the player's own records, best first;
// the rows are not selectable. The tabs are built once by SetContent; RefreshListViewContent refills
// the lists from the records as they are then.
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

    // The three race arrays run in parallel, as the controller's race catalogue does.
    void SetContent(ZintraPlayerPreferences& playerPrefs, std::vector<std::string> RaceNames,
                    std::vector<int> RaceLengths, std::vector<std::string> PlayFabStatsNames,
                    TOP_SCORES_TYPE scoreType);

    // The player's records of the race named by the list's tag; nothing when the tag is no number.
    void CreateLocalTopScoresList(ListView& lvcc);
    // The index of the length in RaceLengths, or -1.
    [[nodiscard]] int GetIndexForRaceLength(int raceLength) const;
    [[nodiscard]] TOP_SCORES_TYPE ScoreType() const { return scoreType; }

protected:
    void OnCreateTabPanels() override;
    void OnCreateListViewContent(ListView& lvcc) override;
    void OnRefreshListViewContent(ListView& lvcc) override;

private:
    // The data a tab's list shows: the race length on the personal board, the statistic online.
    [[nodiscard]] std::string ListTag(size_t raceIndex) const;
    void SetListTag(Engine::SceneObject& tab, size_t raceIndex) const;
    void FillList(ListView& lvcc);

    ZintraPlayerPreferences* playerPrefs = nullptr;
    std::vector<std::string> RaceNames;
    std::vector<int> RaceLengths;
    std::vector<std::string> PlayFabStatsNames;
    TOP_SCORES_TYPE scoreType = TOP_SCORES_TYPE::LOCAL;
};

} // namespace Zintra
