/*
 * Serves pages of a statistic's ranking, either over the whole board or among the caller and their
 * friends, from a given position or around one player. The handlers read the query, choose the
 * rows and hand them to BoardAnswer, which joins them with player records and writes the JSON. For
 * the whole board the storage cuts the page; for friends the full group is ranked in memory first
 * and then sliced.
 */
#include "server/core/calls/LeaderboardCalls.h"

#include "server/core/ApiError.h"
#include "server/core/ProfileConstraints.h"

#include <algorithm>

namespace Zintra::Server {

namespace {

constexpr std::int64_t DEFAULT_RESULTS = 10;
// ReadQuery's error text repeats this limit in words, so change both.
constexpr std::int64_t MAX_RESULTS = 100;

struct BoardQuery {
    StatisticDefinition statistic;
    std::int64_t maxResults = DEFAULT_RESULTS;
    ProfileConstraints constraints;
};

BoardQuery ReadQuery(CallContext& call) {
    BoardQuery query;
    const std::string name = call.fields.RequiredString("StatisticName");
    // Only a missing count gets the default of 10; an explicit 0 is refused by the check below.
    query.maxResults = call.fields.OptionalInteger("MaxResultsCount").value_or(DEFAULT_RESULTS);
    if (query.maxResults < 1 || query.maxResults > MAX_RESULTS) {
        throw ApiError::InvalidParams("MaxResultsCount", "must be between 1 and 100");
    }
    query.constraints = ProfileConstraints::FromBody(call.body);
    auto definition = call.storage.FindStatisticDefinition(name);
    if (!definition) {
        throw ApiError::StatisticNotFound(name);
    }
    query.statistic = std::move(*definition);
    return query;
}

std::int64_t StartPosition(CallContext& call) {
    const std::int64_t start = call.fields.RequiredInteger("StartPosition");
    if (start < 0) {
        throw ApiError::InvalidParams("StartPosition", "must not be negative");
    }
    return start;
}

// The window of `count` places with `position` as near the middle as the board's ends allow.
std::int64_t WindowStart(std::int64_t position, std::int64_t count, std::int64_t size) {
    // With position 50, count 10 and size 200 the start is 50 - 4 = 46, so places 46 to 55 show
    // four before the player and five after. Position 198 would start at 194 and is pulled back to
    // 190 to keep the page full; position 1 gives -3 and becomes 0. The inner max matters on
    // boards shorter than the count: without it the upper bound would be negative, and std::clamp
    // is undefined when its bounds are reversed.
    return std::clamp(position - (count - 1) / 2, std::int64_t{0}, std::max(std::int64_t{0}, size - count));
}

JsonText BoardAnswer(CallContext& call, const BoardQuery& query, const std::vector<BoardEntry>& entries) {
    std::vector<std::string> ids;
    ids.reserve(entries.size());
    for (const auto& entry : entries) {
        ids.push_back(entry.playFabId);
    }
    // In the order asked for, without the players that do not exist.
    const std::vector<PlayerRecord> players = call.storage.FindPlayers(ids);
    // Index of the next unused player record. It moves on only at a match, which works because the
    // records keep the order of the ids. If B is missing from A, B, C, the records are A, C: B's
    // row does not match C and goes out without name or profile, then C's row takes the waiting
    // record.
    std::size_t next = 0;
    // About what an entry with a name, and with a profile of two moments, takes.
    JsonWriter out(64 + entries.size() * (query.constraints.askedForProfile ? 280 : 100));
    out.BeginObject().Key("Leaderboard").BeginArray();
    for (const auto& entry : entries) {
        const PlayerRecord* player = nullptr;
        if (next < players.size() && players[next].playFabId == entry.playFabId) {
            player = &players[next++];
        }
        out.BeginObject().Key("PlayFabId").String(entry.playFabId);
        if (player != nullptr && player->displayName) {
            out.Key("DisplayName").String(*player->displayName);
        }
        out.Key("StatValue").Integer(entry.value).Key("Position").Integer(entry.position);
        if (query.constraints.askedForProfile && player != nullptr) {
            out.Key("Profile");
            query.constraints.WriteProfile(out, *player, call.settings.titleId);
        }
        out.EndObject();
    }
    out.EndArray().Key("Version").Integer(query.statistic.version).EndObject();
    return JsonText{out.Finish()};
}

std::string TargetPlayer(CallContext& call) {
    std::string target = call.fields.OptionalString("PlayFabId").value_or(call.callerId);
    // The lookup is skipped for the caller, so it runs only when another player is named.
    if (target != call.callerId && !call.storage.FindPlayer(target)) {
        throw ApiError::AccountNotFound();
    }
    return target;
}

// The caller and their friends who have a value, best first, numbered among themselves.
std::vector<BoardEntry> FriendBoard(CallContext& call, const std::string& statistic) {
    std::vector<std::string> group = call.storage.Friends(call.callerId);
    // The caller joins the group exactly once, since AddFriend refuses to make callers their own
    // friends.
    group.push_back(call.callerId);
    std::vector<BoardEntry> entries;
    for (const auto& id : group) {
        if (auto entry = call.storage.BoardEntryOf(statistic, id)) {
            entries.push_back(std::move(*entry));
        }
    }
    // Sorting by whole-board position reuses the ranking the storage already made, ties included.
    // It has to come before the renumbering below, which overwrites that key: positions 4, 17 and
    // 90 become 0, 1 and 2.
    std::sort(entries.begin(), entries.end(),
              [](const BoardEntry& a, const BoardEntry& b) { return a.position < b.position; });
    for (std::size_t i = 0; i < entries.size(); ++i) {
        entries[i].position = static_cast<std::int64_t>(i);
    }
    return entries;
}

std::vector<BoardEntry> Slice(const std::vector<BoardEntry>& entries, std::int64_t start,
                              std::int64_t count) {
    const auto size = static_cast<std::int64_t>(entries.size());
    // A start past the end is pulled back to the size and yields an empty page. Clamping it before
    // adding the count also keeps the sum from overflowing for a huge start. With 5 entries, start
    // 3 and count 10, the slice runs from 3 to 5 and holds the last two.
    const std::int64_t from = std::min(start, size);
    const std::int64_t to = std::min(from + count, size);
    return {entries.begin() + from, entries.begin() + to};
}

JsonText GetLeaderboard(CallContext& call) {
    const std::int64_t start = StartPosition(call);
    const BoardQuery query = ReadQuery(call);
    return BoardAnswer(call, query, call.storage.BoardRange(query.statistic.name, start, query.maxResults));
}

JsonText GetLeaderboardAroundPlayer(CallContext& call) {
    const BoardQuery query = ReadQuery(call);
    const std::string target = TargetPlayer(call);
    const auto entry = call.storage.BoardEntryOf(query.statistic.name, target);
    if (!entry) {
        // A player without a value still gets an answer: a single row with value 0 at position 0,
        // which does not mean first place.
        return BoardAnswer(call, query, {BoardEntry{target, 0, 0}});
    }
    const std::int64_t start =
        WindowStart(entry->position, query.maxResults, call.storage.BoardSize(query.statistic.name));
    return BoardAnswer(call, query, call.storage.BoardRange(query.statistic.name, start, query.maxResults));
}

JsonText GetFriendLeaderboard(CallContext& call) {
    const std::int64_t start = StartPosition(call);
    const BoardQuery query = ReadQuery(call);
    return BoardAnswer(call, query, Slice(FriendBoard(call, query.statistic.name), start, query.maxResults));
}

JsonText GetFriendLeaderboardAroundPlayer(CallContext& call) {
    const BoardQuery query = ReadQuery(call);
    const std::string target = TargetPlayer(call);
    const auto friends = call.storage.Friends(call.callerId);
    // Checked against the friend list and not the board, because a friend without a value is
    // missing from the board too. That friend gets the placeholder row below, while a stranger
    // gets an error.
    if (target != call.callerId && std::find(friends.begin(), friends.end(), target) == friends.end()) {
        throw ApiError::InvalidParams("PlayFabId", "is neither the caller nor one of the caller's friends");
    }
    const auto board = FriendBoard(call, query.statistic.name);
    const auto entry =
        std::find_if(board.begin(), board.end(), [&](const BoardEntry& e) { return e.playFabId == target; });
    if (entry == board.end()) {
        return BoardAnswer(call, query, {BoardEntry{target, 0, 0}});
    }
    // The window is measured on the friend board, as FriendBoard has already replaced the
    // positions with indexes into it.
    const auto size = static_cast<std::int64_t>(board.size());
    return BoardAnswer(call, query,
                       Slice(board, WindowStart(entry->position, query.maxResults, size), query.maxResults));
}

} // namespace

void LeaderboardCalls::Register(CallTable& table) {
    table["/Client/GetLeaderboard"] = Call{Access::Player, GetLeaderboard};
    table["/Client/GetLeaderboardAroundPlayer"] = Call{Access::Player, GetLeaderboardAroundPlayer};
    table["/Client/GetFriendLeaderboard"] = Call{Access::Player, GetFriendLeaderboard};
    table["/Client/GetFriendLeaderboardAroundPlayer"] =
        Call{Access::Player, GetFriendLeaderboardAroundPlayer};
}

} // namespace Zintra::Server
