/*
 * Fills the profile panel for a player picked from a list, at once with the best data at hand and
 * again when a download arrives. The details come from the downloaded profile, else the friend
 * list, else a leaderboard row. WithStanding then adds the friend and current-player marks from
 * the cache.
 */
#include "game/online/PlayerProfiles.h"

#include "game/ZintraPlayerPreferences.h"
#include "library/online/PlayFabManager.h"
#include "library/util/TextTools.h"

namespace Zintra::Cloud {

using Orvalis::Cloud::PlayfabIntegration::PlayFabFriend;
using Orvalis::Utilities::UpperCase;

namespace {
// Both marks start as false here; WithStanding sets them.
PlayerProfileDetails DetailsOf(const PlayFabFriend& entry) {
    return {entry.DisplayName, entry.PlayFabId, entry.Location, false, false};
}
} // namespace

PlayerProfiles::PlayerProfiles(Orvalis::Cloud::PlayfabIntegration::PlayFabManager& manager,
                               const ZintraPlayerPreferences& prefs, PlayerProfilePanel& panel)
    : manager(manager), prefs(prefs), panel(panel) {}

bool PlayerProfiles::UseNames() const {
    return prefs.cloudSettings.UseNamesForLeaderboard();
}

PlayerProfileDetails PlayerProfiles::WithStanding(PlayerProfileDetails details) const {
    auto& cache = *manager.GetPlayFabPreferences();
    details.isFriend = cache.IsFriendInList(details.PlayFabId);
    details.isCurrentPlayer = UpperCase(details.PlayFabId) == UpperCase(cache.CurrentPlayerPlayFabId);
    return details;
}

// A player found neither among the friends nor on a board still gets details with the id, and an
// empty name and location.
PlayerProfileDetails PlayerProfiles::KnownDetails(const std::string& playerId) const {
    auto& cache = *manager.GetPlayFabPreferences();
    if (const PlayFabFriend* entry = cache.GetFriend(playerId)) {
        return DetailsOf(*entry);
    }
    PlayerProfileDetails details{"", playerId, "", false, false};
    if (const auto* row = cache.FindAnyLeaderboardEntryForPlayer(playerId)) {
        details.DisplayName = row->DisplayName.value_or("");
        details.Location = row->PlayerLocation.value_or("");
    }
    return details;
}

void PlayerProfiles::OnPlayerSelectedFromListEvent(const std::string& playerId) {
    // An empty id clears the details shown and sends no request.
    if (playerId.empty()) {
        panel.ShowPlayer({}, UseNames());
        return;
    }
    const PlayFabFriend* downloaded = manager.GetCachedPlayerProfile(playerId);
    // The request goes out only when no download is cached, and the panel is filled below without
    // waiting for the answer.
    if (downloaded == nullptr) {
        manager.RequestPlayerProfileDetailsFromServer(playerId);
    }
    panel.ShowPlayer(WithStanding(downloaded != nullptr ? DetailsOf(*downloaded) : KnownDetails(playerId)),
                     UseNames());
}

void PlayerProfiles::OnPlayerProfileUpdated(const std::string& playFabId) {
    // The player may have picked someone else since the request, so a profile for another id
    // leaves the panel alone. Only the argument is upper-cased, so the match relies on the panel
    // giving its id in upper case.
    if (UpperCase(playFabId) != panel.CurrentSelectedPlayerProfileId()) {
        return;
    }
    if (const PlayFabFriend* downloaded = manager.GetCachedPlayerProfile(playFabId)) {
        panel.UpdatePlayerProfilePanel(WithStanding(DetailsOf(*downloaded)), UseNames());
    }
}

} // namespace Zintra::Cloud
