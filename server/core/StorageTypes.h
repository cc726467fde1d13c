#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace Zintra::Server {

enum class Aggregation { Last, Min, Max, Sum };

struct StatisticDefinition {
    std::string name;
    Aggregation aggregation = Aggregation::Max;
    std::int32_t version = 0;
};

struct PlayerRecord {
    std::string playFabId;
    std::optional<std::string> displayName;
    std::int64_t createdMilliseconds = 0;
    std::optional<std::int64_t> lastLoginMilliseconds;
};

// What a login found: the player as it was before this login (so LastLoginTime is the previous one).
struct LoginOutcome {
    PlayerRecord player;
    bool newlyCreated = false;
};

// One place on a board. Positions are 0-based over the whole board.
struct BoardEntry {
    std::string playFabId;
    std::int32_t value = 0;
    std::int64_t position = 0;
};

struct StatisticValue {
    std::string name;
    std::int32_t value = 0;
    std::int32_t version = 0;
};

enum class NameClaim { Claimed, Taken };
enum class FriendAddition { Added, AlreadyFriends, TooManyFriends };
enum class Definition { Created, AlreadyDefined };

} // namespace Zintra::Server
