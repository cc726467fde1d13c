/*
 * Keeps players, names, friends, title data and leaderboards in Redis. A method builds its keys
 * with Key, sends one command through Run or a Lua script through Script, and decodes the reply
 * with the small helpers at the top. Run borrows a pooled connection for a single command, so two
 * calls in a row may use different connections and other clients can write between them; whatever
 * must be atomic therefore goes into one script. The key names here and in RedisScripts have to
 * stay the same.
 */
#include "server/redis/RedisStorage.h"

#include "server/core/AggregationNames.h"
#include "server/core/Crypto.h"
#include "server/core/NameKey.h"
#include "server/redis/RedisScripts.h"

#include <hiredis/hiredis.h>

#include <algorithm>
#include <charconv>

namespace Zintra::Server {

namespace {

// The length is used instead of a terminating zero, since values may hold any bytes. Nil, integers
// and arrays give an empty string.
std::string Text(const redisReply* reply) {
    return reply != nullptr && (reply->type == REDIS_REPLY_STRING || reply->type == REDIS_REPLY_STATUS)
               ? std::string(reply->str, reply->len)
               : std::string();
}

bool IsNil(const redisReply* reply) {
    return reply == nullptr || reply->type == REDIS_REPLY_NIL;
}

std::int64_t Number(const redisReply* reply) {
    if (reply == nullptr) {
        return 0;
    }
    if (reply->type == REDIS_REPLY_INTEGER) {
        return reply->integer;
    }
    // Hash fields and scores arrive as text even when they hold numbers, so they are parsed; text
    // that is no number gives 0.
    std::int64_t value = 0;
    const std::string text = Text(reply);
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

std::optional<std::int64_t> OptionalNumber(const redisReply* reply) {
    return IsNil(reply) ? std::nullopt : std::optional(Number(reply));
}

// Scores are integers below 2^53, written by Redis as exact decimals.
std::int64_t ScoreOf(const redisReply* reply) {
    // stod throws on empty text, so callers rule out a nil reply first.
    return static_cast<std::int64_t>(std::stod(Text(reply)));
}

std::int32_t ValueOfScore(std::int64_t score) {
    // Undoes the packing described in RedisScripts. Value 5 reached first on its board is 5 *
    // 2097152 + 2097150 = 12582910, and shifting by 21 gives 5 again. The shift rounds down, so
    // negative values work too: -1 is stored as -2 and comes back as -1.
    return static_cast<std::int32_t>(score >> 21);
}

PlayerRecord PlayerFrom(std::string id, const redisReply* created, const redisReply* lastLogin,
                        const redisReply* name) {
    PlayerRecord player;
    player.playFabId = std::move(id);
    player.createdMilliseconds = Number(created);
    player.lastLoginMilliseconds = OptionalNumber(lastLogin);
    if (!IsNil(name)) {
        player.displayName = Text(name);
    }
    return player;
}

} // namespace

// Borrows a connection from the pool for the length of a scope. The pool has no upper limit: it
// grows to the largest number of commands that ran at the same time.
class RedisStorage::Lease {
public:
    explicit Lease(RedisStorage& storage) : storage_(storage) {
        {
            const std::lock_guard lock(storage_.poolMutex_);
            if (!storage_.idle_.empty()) {
                connection_ = std::move(storage_.idle_.back());
                storage_.idle_.pop_back();
            }
        }
        // Connecting may take seconds, so it happens after the lock is released. If it throws, the
        // destructor does not run, which is why the destructor can rely on connection_ being set.
        if (!connection_) {
            connection_ = std::make_unique<RedisConnection>(storage_.address_);
        }
    }
    ~Lease() {
        // Also runs when Command threw: after an error reply the connection goes back to the pool,
        // while a broken one is destroyed here.
        if (!connection_->Broken()) {
            const std::lock_guard lock(storage_.poolMutex_);
            storage_.idle_.push_back(std::move(connection_));
        }
    }
    Lease(const Lease&) = delete;
    Lease& operator=(const Lease&) = delete;

    RedisConnection& operator*() { return *connection_; }

private:
    RedisStorage& storage_;
    std::unique_ptr<RedisConnection> connection_;
};

// The PING makes a wrong address or an unreachable server fail at construction, and leaves a first
// connection in the pool.
RedisStorage::RedisStorage(const std::string& url, const std::string& titleId)
    : address_(RedisAddress::Parse(url)), prefix_("zintra:" + titleId + ":") {
    (void)Run({"PING"});
}

// For the title "T1", Key("B:", "kills") is "zintra:T1:B:kills", the same key the scripts build
// from their prefix.
std::string RedisStorage::Key(std::string_view kind, std::string_view name) const {
    std::string key = prefix_;
    key += kind;
    key += name;
    return key;
}

// The arguments are only views. A temporary such as Key(...) written inside the call lives until
// the full expression ends, which covers the command. The reply owns its memory and outlives the
// lease.
RedisReply RedisStorage::Run(const std::vector<std::string_view>& arguments) {
    Lease connection(*this);
    return (*connection).Command(arguments);
}

RedisReply RedisStorage::Script(const char* script, std::vector<std::string_view> arguments) {
    // "0" says that no KEYS follow, so everything after it lands in ARGV: the prefix is ARGV[1]
    // and the caller's first argument is ARGV[2].
    arguments.insert(arguments.begin(), {"EVAL", script, "0", prefix_});
    return Run(arguments);
}

std::optional<LoginOutcome> RedisStorage::Login(std::string_view loginKind, std::string_view loginId,
                                                bool create, std::int64_t nowMilliseconds) {
    std::string loginKey(loginKind);
    // The separator keeps pairs apart that would otherwise join to the same text, such as "ab"
    // with "c" and "a" with "bc".
    loginKey += '\n';
    loginKey += loginId;
    const std::string now = std::to_string(nowMilliseconds);
    for (;;) {
        const std::string newId = Crypto::RandomHex(8);
        const auto reply = Script(RedisScripts::LOGIN, {loginKey, create ? "1" : "0", newId, now});
        if (IsNil(reply.get())) {
            return std::nullopt;
        }
        // "retry" arrives as a string, not an array. The script returns it before its first write,
        // so the failed attempt leaves nothing behind.
        if (reply->type != REDIS_REPLY_ARRAY) {
            continue; // the new id was taken: draw another
        }
        LoginOutcome outcome;
        outcome.newlyCreated = Number(reply->element[1]) == 1;
        // Element 3 is the login before this one, because the script reads the fields before it
        // stores the new time. Missing fields are false in Lua and arrive as nil without
        // shortening the array, so all five elements are present.
        outcome.player =
            PlayerFrom(Text(reply->element[0]), reply->element[2], reply->element[3], reply->element[4]);
        return outcome;
    }
}

std::optional<PlayerRecord> RedisStorage::FindPlayer(std::string_view playFabId) {
    auto found = FindPlayers({std::string(playFabId)});
    if (found.empty()) {
        return std::nullopt;
    }
    return std::move(found.front());
}

// Players come back in the order of the ids asked for. Unknown ids are left out, so the result can
// be shorter than the list and must not be matched to it by index.
std::vector<PlayerRecord> RedisStorage::FindPlayers(const std::vector<std::string>& playFabIds) {
    std::vector<PlayerRecord> found;
    if (playFabIds.empty()) {
        return found;
    }
    // One round trip for the whole list.
    std::string script =
        "local r = {} for i, id in ipairs(ARGV) do if i > 1 then "
        "r[#r + 1] = redis.call('HMGET', ARGV[1] .. 'P:' .. id, 'c', 'l', 'n') end end return r";
    std::vector<std::string_view> arguments(playFabIds.begin(), playFabIds.end());
    const auto reply = Script(script.c_str(), arguments);
    for (std::size_t i = 0; i < reply->elements && i < playFabIds.size(); ++i) {
        const redisReply* fields = reply->element[i];
        // An unknown id still yields three fields, all nil, which keeps the reply aligned with
        // playFabIds. 'c' is written when a player is created, so its absence means there is no
        // such player.
        if (fields->elements == 3 && !IsNil(fields->element[0])) {
            found.push_back(
                PlayerFrom(playFabIds[i], fields->element[0], fields->element[1], fields->element[2]));
        }
    }
    return found;
}

std::optional<PlayerRecord> RedisStorage::FindPlayerByDisplayName(std::string_view displayName) {
    // The lookup has to use the same NameKey form under which SetDisplayName claims the name.
    const auto holder = Run({"GET", Key("N:", NameKey(displayName))});
    if (IsNil(holder.get())) {
        return std::nullopt;
    }
    return FindPlayer(Text(holder.get()));
}

NameClaim RedisStorage::SetDisplayName(std::string_view playFabId, std::string_view displayName) {
    const std::string key = NameKey(displayName);
    const auto reply = Script(RedisScripts::SET_DISPLAY_NAME, {playFabId, displayName, key});
    // On success the script has also released the player's former name, in the same atomic step.
    return Number(reply.get()) == 1 ? NameClaim::Claimed : NameClaim::Taken;
}

std::vector<PlayerRecord> RedisStorage::ListPlayers(std::int64_t offset, std::int64_t count) {
    // Redis counts negative indexes from the end, so such ranges are refused here and not passed
    // on.
    if (count <= 0 || offset < 0) {
        return {};
    }
    // ZRANGE includes its end: offset 20 and count 10 ask for 20 to 29. The scores come from a
    // counter raised at creation, so the oldest players come first.
    const auto reply = Run({"ZRANGE", Key("PL"), std::to_string(offset), std::to_string(offset + count - 1)});
    std::vector<std::string> ids;
    for (std::size_t i = 0; i < reply->elements; ++i) {
        ids.push_back(Text(reply->element[i]));
    }
    return FindPlayers(ids);
}

FriendAddition RedisStorage::AddFriend(std::string_view playFabId, std::string_view friendId,
                                       std::size_t maxFriends) {
    const auto reply = Script(RedisScripts::ADD_FRIEND, {playFabId, friendId, std::to_string(maxFriends)});
    switch (Number(reply.get())) {
    case 0:
        return FriendAddition::Added;
    case 1:
        return FriendAddition::AlreadyFriends;
    default:
        return FriendAddition::TooManyFriends;
    }
}

bool RedisStorage::RemoveFriend(std::string_view playFabId, std::string_view friendId) {
    // ZREM answers how many members it removed, so removing someone who is not a friend gives
    // false.
    return Number(Run({"ZREM", Key("F:", playFabId), friendId}).get()) == 1;
}

std::vector<std::string> RedisStorage::Friends(std::string_view playFabId) {
    // 0 to -1 is the whole set, in the order the friends were added.
    const auto reply = Run({"ZRANGE", Key("F:", playFabId), "0", "-1"});
    std::vector<std::string> friends;
    for (std::size_t i = 0; i < reply->elements; ++i) {
        friends.push_back(Text(reply->element[i]));
    }
    return friends;
}

std::map<std::string, std::string> RedisStorage::TitleData() {
    const auto reply = Run({"HGETALL", Key("TD")});
    std::map<std::string, std::string> data;
    // HGETALL answers a flat list of field, value, field, value, hence the step of two.
    for (std::size_t i = 0; i + 1 < reply->elements; i += 2) {
        data[Text(reply->element[i])] = Text(reply->element[i + 1]);
    }
    return data;
}

void RedisStorage::SetTitleData(std::string_view key, const std::optional<std::string>& value) {
    // No value deletes the key, whereas an empty string is stored as a value.
    if (value) {
        (void)Run({"HSET", Key("TD"), key, *value});
    } else {
        (void)Run({"HDEL", Key("TD"), key});
    }
}

std::vector<StatisticDefinition> RedisStorage::StatisticDefinitions() {
    const auto reply = Run({"HGETALL", Key("SD")});
    std::vector<StatisticDefinition> definitions;
    for (std::size_t i = 0; i + 1 < reply->elements; i += 2) {
        const auto aggregation = ParseAggregation(Text(reply->element[i + 1]));
        definitions.push_back({Text(reply->element[i]), aggregation.value_or(Aggregation::Last), 0});
    }
    // A Redis hash has no dependable order, so sorting by name keeps the result stable between
    // calls.
    std::sort(definitions.begin(), definitions.end(),
              [](const auto& a, const auto& b) { return a.name < b.name; });
    return definitions;
}

std::optional<StatisticDefinition> RedisStorage::FindStatisticDefinition(std::string_view name) {
    const auto reply = Run({"HGET", Key("SD"), name});
    if (IsNil(reply.get())) {
        return std::nullopt;
    }
    const auto aggregation = ParseAggregation(Text(reply.get()));
    return StatisticDefinition{std::string(name), aggregation.value_or(Aggregation::Last), 0};
}

Definition RedisStorage::DefineStatistic(std::string_view name, Aggregation aggregation) {
    // HSETNX writes only when the field is absent, so the first definition stands and a later call
    // cannot change its aggregation. UPDATE_STATISTIC compares this stored name with 'Max', 'Min'
    // and 'Sum'; with any other name the new value replaces the old.
    const auto reply = Run({"HSETNX", Key("SD"), name, AggregationName(aggregation)});
    return Number(reply.get()) == 1 ? Definition::Created : Definition::AlreadyDefined;
}

std::vector<StatisticValue> RedisStorage::PlayerStatistics(std::string_view playFabId,
                                                           const std::vector<std::string>& names) {
    std::vector<std::string> wanted = names;
    // An empty list asks for all defined statistics. Each one costs a round trip of its own, and
    // those without a score for this player are left out.
    if (wanted.empty()) {
        for (const auto& definition : StatisticDefinitions()) {
            wanted.push_back(definition.name);
        }
    }
    std::vector<StatisticValue> values;
    for (const auto& name : wanted) {
        const auto score = Run({"ZSCORE", Key("B:", name), playFabId});
        if (!IsNil(score.get())) {
            values.push_back(StatisticValue{name, ValueOfScore(ScoreOf(score.get())), 0});
        }
    }
    return values;
}

std::optional<StatisticValue> RedisStorage::UpdateStatistic(std::string_view playFabId, std::string_view name,
                                                            std::int32_t value, std::int64_t) {
    // The returned value is the stored one after aggregation: under Sum, 5 plus an update of 3
    // gives 8, held within the 32-bit range. An update that leaves the value as it was writes
    // nothing, so the player keeps the earlier place among equals.
    const auto reply = Script(RedisScripts::UPDATE_STATISTIC, {name, playFabId, std::to_string(value)});
    if (IsNil(reply.get())) {
        return std::nullopt;
    }
    return StatisticValue{std::string(name), static_cast<std::int32_t>(Number(reply->element[0])),
                          static_cast<std::int32_t>(Number(reply->element[1]))};
}

std::vector<BoardEntry> RedisStorage::BoardRange(std::string_view statistic, std::int64_t start,
                                                 std::int64_t count) {
    if (start < 0 || count <= 0) {
        return {};
    }
    const auto reply = Run({"ZREVRANGE", Key("B:", statistic), std::to_string(start),
                            std::to_string(start + count - 1), "WITHSCORES"});
    std::vector<BoardEntry> entries;
    for (std::size_t i = 0; i + 1 < reply->elements; i += 2) {
        // Entries and scores alternate, so i / 2 counts entries: with start 10, the pair at i = 4
        // has position 12.
        entries.push_back(BoardEntry{Text(reply->element[i]), ValueOfScore(ScoreOf(reply->element[i + 1])),
                                     start + static_cast<std::int64_t>(i / 2)});
    }
    return entries;
}

std::optional<BoardEntry> RedisStorage::BoardEntryOf(std::string_view statistic, std::string_view playFabId) {
    const std::string board = Key("B:", statistic);
    // Rank and score are read in one script so that both describe the same moment. The board's key
    // is passed complete, so the prefix in ARGV[1] is not used here.
    const auto reply = Script("local r = redis.call('ZREVRANK', ARGV[2], ARGV[3]) "
                              "if not r then return nil end "
                              "return {r, redis.call('ZSCORE', ARGV[2], ARGV[3])}",
                              {board, playFabId});
    if (IsNil(reply.get())) {
        return std::nullopt;
    }
    return BoardEntry{std::string(playFabId), ValueOfScore(ScoreOf(reply->element[1])),
                      Number(reply->element[0])};
}

std::int64_t RedisStorage::BoardSize(std::string_view statistic) {
    // ZCARD answers 0 for a board that has no entries yet.
    return Number(Run({"ZCARD", Key("B:", statistic)}).get());
}

} // namespace Zintra::Server
