/*
 * Turns board requests into JSON bodies and a board answer from JSON into typed rows. The friend
 * requests are aliases of the global ones, so a change to a body here reaches both kinds. Optional
 * settings are left out of a body when unset rather than sent as null.
 */
#include "library/online/LeaderboardModels.h"

#include "library/online/JsonFields.h"

namespace Orvalis::Cloud::PlayfabIntegration {

using nlohmann::json;

namespace {
void SetCommon(json& body, const std::optional<int>& maxResults,
               const std::optional<PlayerProfileViewConstraints>& constraints) {
    if (maxResults) {
        body["MaxResultsCount"] = *maxResults;
    }
    if (constraints) {
        body["ProfileConstraints"] = constraints->ToJson();
    }
}
} // namespace

json GetLeaderboardRequest::ToJson() const {
    json body{{"StatisticName", StatisticName}, {"StartPosition", StartPosition}};
    SetCommon(body, MaxResultsCount, ProfileConstraints);
    return body;
}

json GetLeaderboardAroundPlayerRequest::ToJson() const {
    json body{{"StatisticName", StatisticName}};
    if (PlayFabId) {
        body["PlayFabId"] = *PlayFabId;
    }
    SetCommon(body, MaxResultsCount, ProfileConstraints);
    return body;
}

GetLeaderboardResult GetLeaderboardResult::FromJson(const json& data) {
    GetLeaderboardResult result;
    // Display name, profile and next reset may be absent; id, value, position and version are read
    // as required.
    result.Leaderboard =
        JsonFields::OptionalList<PlayerLeaderboardEntry>(data, "Leaderboard", [](const json& item) {
            PlayerLeaderboardEntry entry;
            entry.PlayFabId = JsonFields::RequiredString(item, "PlayFabId");
            entry.DisplayName = JsonFields::OptionalString(item, "DisplayName");
            entry.StatValue = JsonFields::RequiredInt(item, "StatValue");
            entry.Position = JsonFields::RequiredInt(item, "Position");
            // A missing and a null profile both leave the row without one, so the profile parser
            // is never handed null.
            if (auto found = item.find("Profile"); found != item.end() && !found->is_null()) {
                entry.Profile = PlayerProfileModel::FromJson(*found);
            }
            return entry;
        });
    result.Version = JsonFields::RequiredInt(data, "Version");
    result.NextReset = JsonFields::OptionalString(data, "NextReset");
    return result;
}

} // namespace Orvalis::Cloud::PlayfabIntegration
