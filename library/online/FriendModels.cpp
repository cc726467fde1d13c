/*
 * Turns friend requests into JSON bodies and reads the answers back into structs, mostly through
 * JsonFields, whose errors pass on to the caller.
 */
#include "library/online/FriendModels.h"

#include "library/online/JsonFields.h"

namespace Orvalis::Cloud::PlayfabIntegration {

using nlohmann::json;

json GetFriendsListRequest::ToJson() const {
    json body = json::object();
    if (ProfileConstraints) {
        body["ProfileConstraints"] = ProfileConstraints->ToJson();
    }
    return body;
}

GetFriendsListResult GetFriendsListResult::FromJson(const json& data) {
    GetFriendsListResult result;
    // Checked here because OptionalList gives an empty vector for a missing or null list, which
    // would read as a player without friends. An empty array gets past this check and sets Friends
    // to an empty vector.
    if (auto found = data.find("Friends"); found == data.end() || found->is_null()) {
        return result;
    }
    result.Friends = JsonFields::OptionalList<FriendInfo>(data, "Friends", [](const json& item) {
        FriendInfo info;
        // An entry without its id throws and the whole list is given up, while a missing name, tag
        // list or profile is accepted.
        info.FriendPlayFabId = JsonFields::RequiredString(item, "FriendPlayFabId");
        info.TitleDisplayName = JsonFields::OptionalString(item, "TitleDisplayName");
        info.Tags = JsonFields::OptionalStringList(item, "Tags");
        if (auto found = item.find("Profile"); found != item.end() && !found->is_null()) {
            info.Profile = PlayerProfileModel::FromJson(*found);
        }
        return info;
    });
    return result;
}

json AddFriendRequest::ToJson() const {
    json body = json::object();
    auto set = [&body](const char* key, const std::optional<std::string>& value) {
        // An unset field is left out of the body rather than sent as null.
        if (value) {
            body[key] = *value;
        }
    };
    set("FriendPlayFabId", FriendPlayFabId);
    set("FriendUsername", FriendUsername);
    set("FriendEmail", FriendEmail);
    set("FriendTitleDisplayName", FriendTitleDisplayName);
    return body;
}

AddFriendResult AddFriendResult::FromJson(const json& data) {
    return {JsonFields::RequiredBool(data, "Created")};
}

json RemoveFriendRequest::ToJson() const {
    // A pair that starts with a string makes nlohmann build an object here, not an array.
    return {{"FriendPlayFabId", FriendPlayFabId}};
}

RemoveFriendResult RemoveFriendResult::FromJson(const json& /*data*/) {
    return {};
}

} // namespace Orvalis::Cloud::PlayfabIntegration
