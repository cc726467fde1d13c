/*
 * Reads and changes the caller's own friend list. Reading turns the stored ids into player records
 * and streams them as JSON. Adding first resolves whichever identifier the request carries to a
 * player id, then leaves duplicates and the size limit to the storage, whose result is mapped to
 * an error or a success.
 */
#include "server/core/calls/FriendCalls.h"

#include "server/core/ApiError.h"
#include "server/core/ProfileConstraints.h"

namespace Zintra::Server {

namespace {

// The error text in AddFriend spells this number out, so the two must change together.
constexpr std::size_t MAX_FRIENDS = 100;

JsonText GetFriendsList(CallContext& call) {
    const auto constraints = ProfileConstraints::FromBody(call.body);
    JsonWriter out;
    out.BeginObject().Key("Friends").BeginArray();
    for (const auto& player : call.storage.FindPlayers(call.storage.Friends(call.callerId))) {
        out.BeginObject().Key("FriendPlayFabId").String(player.playFabId);
        if (player.displayName) {
            out.Key("TitleDisplayName").String(*player.displayName);
        }
        out.Key("Tags").BeginArray().EndArray();
        if (constraints.askedForProfile) {
            out.Key("Profile");
            constraints.WriteProfile(out, player, call.settings.titleId);
        }
        out.EndObject();
    }
    out.EndArray().EndObject();
    return JsonText{out.Finish()};
}

// Takes the first identifier present, in the order id, then display name. A request with both goes
// by the id alone: if that id is unknown the call fails, without trying the name.
std::string FindFriend(CallContext& call) {
    if (const auto id = call.fields.OptionalString("FriendPlayFabId")) {
        if (!call.storage.FindPlayer(*id)) {
            throw ApiError::AccountNotFound();
        }
        return *id;
    }
    if (const auto name = call.fields.OptionalString("FriendTitleDisplayName")) {
        const auto player = call.storage.FindPlayerByDisplayName(*name);
        if (!player) {
            throw ApiError::AccountNotFound();
        }
        return player->playFabId;
    }
    // Players here have no user names or e-mail addresses.
    if (call.fields.Has("FriendUsername") || call.fields.Has("FriendEmail")) {
        // These two fields are accepted as identifiers but can match nobody, so they give "not
        // found", while a request with no identifier at all is invalid.
        throw ApiError::AccountNotFound();
    }
    throw ApiError::InvalidParams("FriendPlayFabId", "one of FriendPlayFabId, FriendUsername, FriendEmail or "
                                                     "FriendTitleDisplayName is required");
}

nlohmann::ordered_json AddFriend(CallContext& call) {
    const std::string friendId = FindFriend(call);
    // Compared after resolving, so callers who give their own display name are caught too.
    if (friendId == call.callerId) {
        throw ApiError::InvalidParams("FriendPlayFabId", "must not be the caller");
    }
    call.RequireCaller();
    switch (call.storage.AddFriend(call.callerId, friendId, MAX_FRIENDS)) {
    case FriendAddition::Added:
        break;
    case FriendAddition::AlreadyFriends:
        throw ApiError::UsersAlreadyFriends();
    case FriendAddition::TooManyFriends:
        throw ApiError::InvalidParams("FriendPlayFabId", "the friend list is full (100 friends)");
    }
    return {{"Created", true}};
}

nlohmann::ordered_json RemoveFriend(CallContext& call) {
    const std::string friendId = call.fields.RequiredString("FriendPlayFabId");
    // The player is not looked up first; the storage's false alone decides that there was no such
    // friend.
    if (!call.storage.RemoveFriend(call.callerId, friendId)) {
        throw ApiError::UserNotFriend();
    }
    return nlohmann::ordered_json::object();
}

} // namespace

void FriendCalls::Register(CallTable& table) {
    table["/Client/GetFriendsList"] = Call{Access::Player, GetFriendsList};
    table["/Client/AddFriend"] = Call{Access::Player, AddFriend};
    table["/Client/RemoveFriend"] = Call{Access::Player, RemoveFriend};
}

} // namespace Zintra::Server
