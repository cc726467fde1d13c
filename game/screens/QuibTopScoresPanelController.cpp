/*
 * Fills one list per race from either the player's own records or the cached online boards.
 * SetContent stores the sources and the race arrays, then the base class's build calls back to
 * create the tabs and fill their lists. Each list carries a tag, a race length or a statistic
 * name, and that tag is the only thing a later fill uses to find its data. Creation and refresh
 * both go through FillList, which picks the source by the board's type. The refresh button's
 * animation is separate and shares nothing with the lists but the board type.
 */
#include "game/screens/QuibTopScoresPanelController.h"

#include "engine/Log.h"
#include "engine/animation/Animator.h"
#include "engine/scene/SceneObject.h"
#include "game/ZintraPlayerPreferences.h"
#include "game/race/RaceCatalogue.h"
#include "game/screens/CountryFlag.h"
#include "library/online/PlayFabCachePreferences.h"
#include "library/ui/ListViewContentController.h"
#include "library/ui/PanelButtonController.h"
#include "library/util/DateFormatting.h"
#include "library/util/DateTimeTools.h"
#include "library/util/StringFormatting.h"

#include <algorithm>
#include <charconv>
#include <optional>

namespace Zintra {

using Orvalis::Cloud::PlayfabIntegration::LeaderboardEntry;
using Orvalis::Utilities::StringFormatting;

namespace {
// Accepts the text only if all of it is one number that fits an int: "42" gives 42, while "42a", "
// 42", an empty text and a number too large give nothing. from_chars stops at the first character
// it cannot use, hence the check that it reached the end.
std::optional<int> WholeNumber(const std::string& text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}
} // namespace

void QuibTopScoresPanelController::SetContent(
    ZintraPlayerPreferences& prefs, Orvalis::Cloud::PlayfabIntegration::PlayFabCachePreferences* cache,
    std::vector<std::string> raceNames, std::vector<int> raceLengths, std::vector<std::string> statsNames,
    TOP_SCORES_TYPE type) {
    // Preferences and cache are kept as pointers, not copies, so both must outlive the panel. All
    // fields are set before the base class's SetContent, since the tab and list callbacks it leads
    // to read them.
    playerPrefs = &prefs;
    playFabPrefs = cache;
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

// On the personal board raceIndex must lie within RaceLengths, as the indices from
// OnCreateTabPanels do. Online, a race beyond the end of the statistics gets an empty tag.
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
    // The panel's first tab serves two purposes: it becomes the perfect-pi tab and is the template
    // the others are duplicated from. Without it there is nothing to copy, so the set-up ends
    // here.
    auto* streakTab = GetTabPanelElementContentController(0);
    if (streakTab == nullptr) {
        Engine::Log::Error("QuibTopScoresPanelController: the panel " + Owner().Name() + " has no tab.");
        return;
    }
    const std::string streakName = std::to_string(RaceCatalogue::PiStreakRaceLength);
    RenameTabPanel(0, streakName);
    streakTab->SetTextContent("ScoreHeader", STREAK_HEADER);
    streakTab->SetTextContent("LeaderboardName", STREAK_BOARD_NAME);
    // Online lists put the player in the date column, so its heading changes too. This happens
    // before the duplication below, where only the score heading and board name are set again for
    // each copy.
    if (scoreType != TOP_SCORES_TYPE::LOCAL && playerPrefs != nullptr) {
        streakTab->SetTextContent("DateHeader",
                                  playerPrefs->cloudSettings.UseNamesForLeaderboard() ? "Name" : "ID");
    }
    // The tab exists even if the catalogue has no such race; its list then simply gets no tag
    // here.
    if (const int streakIndex = GetIndexForRaceLength(RaceCatalogue::PiStreakRaceLength); streakIndex >= 0) {
        SetListTag(streakTab->Host(), static_cast<size_t>(streakIndex));
    }
    // The perfect-pi race is skipped because the first tab already shows it. With P as its length,
    // lengths of 10, P, 50 give tabs in the order P, 10, 50. The index i still counts all races,
    // so names and statistics stay matched to their length.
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
    // The handler is added at creation only; adding it in the refresh as well would report one tap
    // several times. Personal lists get none, which is why their rows do not react.
    if (scoreType != TOP_SCORES_TYPE::LOCAL) {
        lvcc.ListViewItemSelectedEvent.Add(ListView::ItemSelectedEvent::Handler::Bind(
            this, &QuibTopScoresPanelController::OnListViewItemSelected));
    }
}

void QuibTopScoresPanelController::OnListViewItemSelected(ListView*, ListView::Row* const& pecc) {
    if (pecc != nullptr) {
        PlayerSelectedFromListEvent.Invoke(this, pecc->IdTag());
    }
}

void QuibTopScoresPanelController::OnRefreshListViewContent(ListView& lvcc) {
    TabViewPanelWithListViewContentController::OnRefreshListViewContent(lvcc);
    FillList(lvcc);
}

void QuibTopScoresPanelController::FillList(ListView& lvcc) {
    // Cleared for every fill and set again only by CreateTopScoresList on the friends board, so
    // the other two boards leave it false.
    hideAddFriendAd = false;
    if (scoreType == TOP_SCORES_TYPE::LOCAL) {
        CreateLocalTopScoresList(lvcc);
        return;
    }
    // The cache is read, never added to: a board not downloaded yet shows "No Entries".
    const auto* board = playFabPrefs != nullptr
                            ? playFabPrefs->GetLeaderboard(lvcc.OptionalIdentificationTag(), false)
                            : nullptr;
    // Stays empty when there is no cache or no such board, and CreateTopScoresList turns an empty
    // list into a single placeholder row.
    std::vector<LeaderboardEntry> entries;
    if (board != nullptr) {
        entries = scoreType == TOP_SCORES_TYPE::FRIENDS ? board->GetBlendedFriendEntryList()
                                                        : board->GetBlendedGlobalEntryList();
    }
    CreateTopScoresList(lvcc, entries);
}

// The player's own row comes first in the choice, so it reads "YOU!" even with a display name.
// Other rows show the name where allowed, else the prefix and the location: "DE" gives "Quib-DE",
// no location just "Quib-".
std::string QuibTopScoresPanelController::NameColumn(const LeaderboardEntry& entry) const {
    if (entry.isCurrentPlayer) {
        return YOU;
    }
    if (ShowsDisplayName(entry)) {
        return *entry.DisplayName;
    }
    return UNNAMED_PREFIX + entry.PlayerLocation.value_or("");
}

// Both the name column and the flag ask this, so a row never shows a name and a flag together. A
// true result also guarantees that DisplayName holds a value, which NameColumn relies on when it
// dereferences it.
bool QuibTopScoresPanelController::ShowsDisplayName(const LeaderboardEntry& entry) const {
    return playerPrefs != nullptr && playerPrefs->cloudSettings.UseNamesForLeaderboard() &&
           entry.DisplayName && !entry.DisplayName->empty();
}

void QuibTopScoresPanelController::CreateTopScoresList(ListView& lvcc,
                                                       const std::vector<LeaderboardEntry>& lbEntries) {
    if (scoreType == TOP_SCORES_TYPE::FRIENDS) {
        const int rewarded = playerPrefs != nullptr ? playerPrefs->friendsAddedRewarded : 0;
        // Either count reaching the limit hides the invitation. With a limit of 5, two rewarded
        // friends and four entries keep it visible, a fifth entry hides it. Entries are counted as
        // listed, including the player's own if present. A limit left at 0 is always reached, so
        // ShowRewardFriendLimit has to be set before the lists are filled.
        hideAddFriendAd =
            rewarded >= ShowRewardFriendLimit || static_cast<int>(lbEntries.size()) >= ShowRewardFriendLimit;
        if (Engine::SceneObject* invitation = Owner().FindDescendant(FRIEND_INVITATION)) {
            invitation->SetActive(!hideAddFriendAd);
        }
    }
    if (lbEntries.empty()) {
        if (auto* row = lvcc.CreateNewListViewItem()) {
            row->SetTextContent("RankText", NO_ENTRIES);
            row->SetTextContent("ScoreText", "");
            row->SetTextContent("DateText", "");
            ShowFlag(*row, nullptr);
        }
        return;
    }
    // The tag decides how the score is read: on the perfect-pi statistic it is a plain count, on
    // the others a time in milliseconds.
    const bool streak = lvcc.OptionalIdentificationTag() == STREAK_STATISTIC;
    bool playerListed = false;
    for (const LeaderboardEntry& entry : lbEntries) {
        playerListed = playerListed || entry.isCurrentPlayer;
        auto* row = entry.isCurrentPlayer ? lvcc.CreateNewListViewItem(PLAYER_ROW_COLOUR)
                                          : lvcc.CreateNewListViewItem();
        if (row == nullptr) {
            return;
        }
        // Positions count from 0, so position 0 is shown as rank 1.
        row->SetTextContent("RankText", std::to_string(entry.position + 1));
        row->SetTextContent("ScoreText", streak ? std::to_string(entry.statValue)
                                                : StringFormatting::TotalMillisecondsToHoursMinutesSeconds(
                                                      entry.statValue, false, true));
        row->SetTextContent("DateText", NameColumn(entry));
        ShowFlag(*row, &entry);
        row->SetIdTag(entry.PlayFabId);
    }
    // Reached only with a board that has entries; an empty one has returned above and gets no row
    // for the player.
    if (!playerListed) {
        if (auto* row = lvcc.CreateNewListViewItem(PLAYER_ROW_COLOUR)) {
            row->SetTextContent("RankText", NO_ENTRY);
            row->SetTextContent("ScoreText", "");
            row->SetTextContent("DateText", YOU);
            ShowFlag(*row, nullptr);
        }
    }
}

// A null entry stands for a placeholder row, which shows no flag. The flag object is switched off
// explicitly in that case, and the sprite is looked up only when it will be seen.
void QuibTopScoresPanelController::ShowFlag(ListView::Row& row, const LeaderboardEntry* entry) const {
    Engine::SceneObject* flag = row.Host().FindDescendant(FLAG_IMAGE);
    if (flag == nullptr) {
        return;
    }
    const bool shown = entry != nullptr && !entry->isCurrentPlayer && !ShowsDisplayName(*entry);
    flag->SetActive(shown);
    if (shown) {
        row.SetImageSprite(FLAG_IMAGE, CountryFlag::SpriteName(entry->PlayerLocation, countries));
    }
}

// Looks the animator up on first use and keeps it; while none is found, each call tries again.
// Only the start method goes through here. The stop and one-cycle methods read the kept pointer,
// so they do nothing until a start has found the animator.
Engine::Animator* QuibTopScoresPanelController::RefreshButtonAnimator() {
    if (refreshButtonAnimator == nullptr) {
        if (Engine::SceneObject* button = Owner().FindDescendant(REFRESH_BUTTON)) {
            refreshButtonAnimator = button->GetComponentInChildren<Engine::Animator>(true);
        }
    }
    return refreshButtonAnimator;
}

void QuibTopScoresPanelController::StartRefreshButtonAnimation() {
    if (Engine::Animator* animator = RefreshButtonAnimator()) {
        animator->SetBool(IS_REFRESHING, true);
    }
}

void QuibTopScoresPanelController::StopRefreshButtonAnimation() {
    if (refreshButtonAnimator != nullptr) {
        refreshButtonAnimator->SetBool(IS_REFRESHING, false);
    }
}

// Each online board has its own animation state, so the name must match the board type. The flag
// is cleared as well, ending a refresh that was still marked as running.
void QuibTopScoresPanelController::StartOneCycleRefreshButtonAnimation() {
    if (refreshButtonAnimator != nullptr) {
        refreshButtonAnimator->Play(scoreType == TOP_SCORES_TYPE::FRIENDS ? FRIENDS_ONE_CYCLE_STATE
                                                                          : WORLD_ONE_CYCLE_STATE);
        refreshButtonAnimator->SetBool(IS_REFRESHING, false);
    }
}

void QuibTopScoresPanelController::CreateLocalTopScoresList(ListView& lvcc) {
    const std::optional<int> raceLength = WholeNumber(lvcc.OptionalIdentificationTag());
    if (!raceLength) {
        return;
    }
    // A missing record list and an empty one are treated alike, both giving one "No Entries" row.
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
    // With 14 records the first 10 are shown, with 3 all three. Ranks are simply places in the
    // stored list, so its order is the ranking; nothing is sorted here.
    const size_t count = std::min(records->size(), static_cast<size_t>(MAX_ROWS));
    for (size_t i = 0; i < count; ++i) {
        const RaceDetails& record = (*records)[i];
        auto* row = lvcc.CreateNewListViewItem();
        if (row == nullptr) {
            return;
        }
        row->SetTextContent("RankText", std::to_string(i + 1));
        // Race times here are in seconds, unlike the milliseconds of the online boards, hence the
        // different formatter.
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
