#include "game/screens/QuibTopScoresPanelController.h"

#include "engine/Log.h"
#include "engine/scene/SceneObject.h"
#include "game/ZintraPlayerPreferences.h"
#include "game/race/RaceCatalogue.h"
#include "library/ui/ListViewContentController.h"
#include "library/util/DateFormatting.h"
#include "library/util/DateTimeTools.h"
#include "library/util/StringFormatting.h"

#include <algorithm>
#include <charconv>
#include <optional>

namespace Zintra {

namespace {
std::optional<int> WholeNumber(const std::string& text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}
} // namespace

void QuibTopScoresPanelController::SetContent(ZintraPlayerPreferences& prefs,
                                              std::vector<std::string> raceNames,
                                              std::vector<int> raceLengths,
                                              std::vector<std::string> statsNames, TOP_SCORES_TYPE type) {
    playerPrefs = &prefs;
    RaceNames = std::move(raceNames);
    RaceLengths = std::move(raceLengths);
    PlayFabStatsNames = std::move(statsNames);
    scoreType = type;
    TabViewPanelWithListViewContentController::SetContent();
}

int QuibTopScoresPanelController::GetIndexForRaceLength(int raceLength) const {
    const auto found = std::find(RaceLengths.begin(), RaceLengths.end(), raceLength);
    return found == RaceLengths.end() ? -1 : static_cast<int>(found - RaceLengths.begin());
}

std::string QuibTopScoresPanelController::ListTag(size_t raceIndex) const {
    if (scoreType == TOP_SCORES_TYPE::LOCAL) {
        return std::to_string(RaceLengths[raceIndex]);
    }
    return raceIndex < PlayFabStatsNames.size() ? PlayFabStatsNames[raceIndex] : std::string();
}

void QuibTopScoresPanelController::SetListTag(Engine::SceneObject& tab, size_t raceIndex) const {
    if (auto* list = tab.GetComponent<ListView>()) {
        list->SetOptionalIdentificationTag(ListTag(raceIndex));
    }
}

void QuibTopScoresPanelController::OnCreateTabPanels() {
    TabViewPanelWithListViewContentController::OnCreateTabPanels();
    auto* streakTab = GetTabPanelElementContentController(0);
    if (streakTab == nullptr) {
        Engine::Log::Error("QuibTopScoresPanelController: the panel " + Owner().Name() + " has no tab.");
        return;
    }
    const std::string streakName = std::to_string(RaceCatalogue::PiStreakRaceLength);
    RenameTabPanel(0, streakName);
    streakTab->SetTextContent("ScoreHeader", STREAK_HEADER);
    streakTab->SetTextContent("LeaderboardName", STREAK_BOARD_NAME);
    if (scoreType != TOP_SCORES_TYPE::LOCAL && playerPrefs != nullptr) {
        streakTab->SetTextContent("DateHeader",
                                  playerPrefs->cloudSettings.UseNamesForLeaderboard() ? "Name" : "ID");
    }
    if (const int streakIndex = GetIndexForRaceLength(RaceCatalogue::PiStreakRaceLength); streakIndex >= 0) {
        SetListTag(streakTab->Host(), static_cast<size_t>(streakIndex));
    }
    for (size_t i = 0; i < RaceLengths.size(); ++i) {
        if (RaceLengths[i] == RaceCatalogue::PiStreakRaceLength) {
            continue;
        }
        auto* tab = DuplicateTabPanel(0, std::to_string(RaceLengths[i]));
        if (tab == nullptr) {
            continue;
        }
        tab->SetTextContent("ScoreHeader", TIME_HEADER);
        tab->SetTextContent("LeaderboardName",
                            (i < RaceNames.size() ? RaceNames[i] : std::string()) + TIME_BOARD_SUFFIX);
        SetListTag(tab->Host(), i);
    }
}

void QuibTopScoresPanelController::OnCreateListViewContent(ListView& lvcc) {
    FillList(lvcc);
}

void QuibTopScoresPanelController::OnRefreshListViewContent(ListView& lvcc) {
    TabViewPanelWithListViewContentController::OnRefreshListViewContent(lvcc);
    FillList(lvcc);
}

void QuibTopScoresPanelController::FillList(ListView& lvcc) {
    if (scoreType == TOP_SCORES_TYPE::LOCAL) {
        CreateLocalTopScoresList(lvcc);
    }
}

void QuibTopScoresPanelController::CreateLocalTopScoresList(ListView& lvcc) {
    const std::optional<int> raceLength = WholeNumber(lvcc.OptionalIdentificationTag());
    if (!raceLength) {
        return;
    }
    const std::vector<RaceDetails>* records =
        playerPrefs != nullptr ? playerPrefs->GetRaceDetails(*raceLength) : nullptr;
    if (records == nullptr || records->empty()) {
        if (auto* row = lvcc.CreateNewListViewItem()) {
            row->SetTextContent("RankText", NO_ENTRIES);
            row->SetTextContent("ScoreText", "");
            row->SetTextContent("DateText", "");
        }
        return;
    }
    const size_t count = std::min(records->size(), static_cast<size_t>(MAX_ROWS));
    for (size_t i = 0; i < count; ++i) {
        const RaceDetails& record = (*records)[i];
        auto* row = lvcc.CreateNewListViewItem();
        if (row == nullptr) {
            return;
        }
        row->SetTextContent("RankText", std::to_string(i + 1));
        row->SetTextContent("ScoreText",
                            *raceLength == RaceCatalogue::PiStreakRaceLength
                                ? std::to_string(record.longestPiStreak)
                                : Orvalis::Utilities::StringFormatting::TotalSecondsToHoursMinutesSeconds(
                                      record.raceTime, false, true));
        row->SetTextContent(
            "DateText", Orvalis::Utilities::DateFormatting::ShortDate(
                            Orvalis::Utilities::DateTimeTools::BinaryToLocalDateTime(record.raceDateTime)));
    }
}

} // namespace Zintra
