/*
 * Converts the profile and display name requests to JSON bodies and the answers back to structs.
 * Optional request fields are left out of the body when unset, and optional answer fields stay
 * empty when absent. A profile answer is read in two steps: the result looks for the nested
 * profile and hands it to PlayerProfileModel.
 */
#include "library/online/ProfileModels.h"

#include "library/online/JsonFields.h"

namespace Orvalis::Cloud::PlayfabIntegration {

using nlohmann::json;

json PlayerProfileViewConstraints::ToJson() const {
    // All five flags are written, the false ones too, so the body states the full choice.
    return {{"ShowDisplayName", ShowDisplayName},
            {"ShowLocations", ShowLocations},
            {"ShowCreated", ShowCreated},
            {"ShowLastLogin", ShowLastLogin},
            {"ShowStatistics", ShowStatistics}};
}

PlayerProfileModel PlayerProfileModel::FromJson(const json& profile) {
    PlayerProfileModel model;
    // The id is a plain string, so a missing one becomes empty text instead of an unset optional.
    model.PlayerId = JsonFields::OptionalString(profile, "PlayerId").value_or("");
    model.TitleId = JsonFields::OptionalString(profile, "TitleId");
    model.DisplayName = JsonFields::OptionalString(profile, "DisplayName");
    model.Created = JsonFields::OptionalString(profile, "Created");
    model.LastLogin = JsonFields::OptionalString(profile, "LastLogin");
    model.Locations = JsonFields::OptionalList<LocationModel>(profile, "Locations", [](const json& item) {
        return LocationModel{JsonFields::OptionalString(item, "CountryCode"),
                             JsonFields::OptionalString(item, "ContinentCode"),
                             JsonFields::OptionalString(item, "City")};
    });
    return model;
}

json GetPlayerProfileRequest::ToJson() const {
    // Starts as an object because a default json value is null: with neither field set the body
    // must be {} and not null.
    json body = json::object();
    if (PlayFabId) {
        body["PlayFabId"] = *PlayFabId;
    }
    if (ProfileConstraints) {
        body["ProfileConstraints"] = ProfileConstraints->ToJson();
    }
    return body;
}

GetPlayerProfileResult GetPlayerProfileResult::FromJson(const json& data) {
    GetPlayerProfileResult result;
    // A missing profile and an explicit null are treated alike, and PlayerProfile stays empty for
    // both.
    if (auto found = data.find("PlayerProfile"); found != data.end() && !found->is_null()) {
        result.PlayerProfile = PlayerProfileModel::FromJson(*found);
    }
    return result;
}

json UpdateUserTitleDisplayNameRequest::ToJson() const {
    return {{"DisplayName", DisplayName}};
}

UpdateUserTitleDisplayNameResult UpdateUserTitleDisplayNameResult::FromJson(const json& data) {
    return {JsonFields::OptionalString(data, "DisplayName")};
}

} // namespace Orvalis::Cloud::PlayfabIntegration
