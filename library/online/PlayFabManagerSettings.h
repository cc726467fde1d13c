#pragma once

namespace Orvalis::Cloud::PlayfabIntegration {

// What the manager does right after a login.
struct PlayFabManagerSettings {
    bool CheckForTitleData = true;
    bool RefreshCacheStatistics = true;
    bool UpdatePlayerProfile = true;
    bool RefreshFriendsList = true;
};

} // namespace Orvalis::Cloud::PlayfabIntegration
