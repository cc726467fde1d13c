/*
 * Reads profiles, changes display names and lists players, for players themselves and for the
 * title's owner. Player calls take their identity from callerId, though any player's profile may
 * be read; the owner's rename takes the player's id from the request. Both renames pass the name
 * through DisplayNameRules before it reaches the storage, which decides whether it is taken.
 */
#include "server/core/calls/ProfileCalls.h"

#include "server/core/ApiError.h"
#include "server/core/DisplayNameRules.h"
#include "server/core/IsoTime.h"
#include "server/core/ProfileConstraints.h"

namespace Zintra::Server {

namespace {

JsonText GetPlayerProfile(CallContext& call) {
    // Without a PlayFabId the callers get their own profile.
    const std::string target = call.fields.OptionalString("PlayFabId").value_or(call.callerId);
    const auto constraints = ProfileConstraints::FromBody(call.body);
    const auto player = call.storage.FindPlayer(target);
    if (!player) {
        throw ApiError::AccountNotFound();
    }
    JsonWriter out;
    out.BeginObject().Key("PlayerProfile");
    // Written whether or not the request asked for a profile, unlike in the friend and leaderboard
    // answers, where it is an optional extra.
    constraints.WriteProfile(out, *player, call.settings.titleId);
    out.EndObject();
    return JsonText{out.Finish()};
}

nlohmann::ordered_json UpdateUserTitleDisplayName(CallContext& call) {
    const std::string name = DisplayNameRules::Checked(call.fields.RequiredString("DisplayName"));
    call.RequireCaller();
    // The write itself reports a taken name, so there is no separate query beforehand whose answer
    // could be outdated by the time of the write.
    if (call.storage.SetDisplayName(call.callerId, name) == NameClaim::Taken) {
        throw ApiError::NameNotAvailable();
    }
    return {{"DisplayName", name}};
}

// The owner renames a player by the same rules a player renames themselves.
nlohmann::ordered_json AdminUpdateUserTitleDisplayName(CallContext& call) {
    const std::string playFabId = call.fields.RequiredString("PlayFabId");
    const std::string name = DisplayNameRules::Checked(call.fields.RequiredString("DisplayName"));
    // The id comes from the request here and not from a session, so an unknown player is reported
    // before the rename is tried.
    if (!call.storage.FindPlayer(playFabId)) {
        throw ApiError::AccountNotFound();
    }
    if (call.storage.SetDisplayName(playFabId, name) == NameClaim::Taken) {
        throw ApiError::NameNotAvailable();
    }
    return {{"DisplayName", name}};
}

// Ours: the owner's list of players, oldest first.
nlohmann::ordered_json AdminListPlayers(CallContext& call) {
    // Defaults give the first 100 players; Offset 200 with Count 100 asks for the third hundred.
    const std::int64_t offset = call.fields.OptionalInteger("Offset").value_or(0);
    const std::int64_t count = call.fields.OptionalInteger("Count").value_or(100);
    if (offset < 0) {
        throw ApiError::InvalidParams("Offset", "must not be negative");
    }
    if (count < 1 || count > 1000) {
        throw ApiError::InvalidParams("Count", "must be between 1 and 1000");
    }
    nlohmann::ordered_json players = nlohmann::ordered_json::array();
    for (const auto& player : call.storage.ListPlayers(offset, count)) {
        nlohmann::ordered_json item = {{"PlayFabId", player.playFabId},
                                       {"Created", IsoTime(player.createdMilliseconds)}};
        // A missing name or login is left out of the item, not written as null, so readers must
        // test for the key.
        if (player.displayName) {
            item["DisplayName"] = *player.displayName;
        }
        if (player.lastLoginMilliseconds) {
            item["LastLogin"] = IsoTime(*player.lastLoginMilliseconds);
        }
        players.push_back(std::move(item));
    }
    return {{"Players", std::move(players)}};
}

} // namespace

void ProfileCalls::Register(CallTable& table) {
    table["/Client/GetPlayerProfile"] = Call{Access::Player, GetPlayerProfile};
    table["/Client/UpdateUserTitleDisplayName"] = Call{Access::Player, UpdateUserTitleDisplayName};
    table["/Admin/UpdateUserTitleDisplayName"] = Call{Access::SecretKey, AdminUpdateUserTitleDisplayName};
    table["/Admin/ListPlayers"] = Call{Access::SecretKey, AdminListPlayers};
}

} // namespace Zintra::Server
