#pragma once

#include "server/core/StorageTypes.h"

#include <cstdint>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace Zintra::Server {

// A storage engine failed (a broken file, a lost connection): the call answers 503.
class StorageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Everything the server keeps, behind one interface so that one process can keep it in a file and
// several processes can share it. Every function may be called from several threads at once, and each
// is atomic on its own. Text is stored and returned byte for byte. Failures throw StorageError.
class Storage {
public:
    virtual ~Storage() = default;

    // Players and their login ids. `loginKind` tells the kinds of id apart ("CustomId", ...).
    // Unknown id: creates a player when `create` is set, else nullopt. The player's last login becomes
    // `nowMilliseconds`; the outcome holds the record as it was before.
    [[nodiscard]] virtual std::optional<LoginOutcome> Login(std::string_view loginKind,
                                                            std::string_view loginId, bool create,
                                                            std::int64_t nowMilliseconds) = 0;
    [[nodiscard]] virtual std::optional<PlayerRecord> FindPlayer(std::string_view playFabId) = 0;
    // The players of `playFabIds` that exist, in the same order.
    [[nodiscard]] virtual std::vector<PlayerRecord>
    FindPlayers(const std::vector<std::string>& playFabIds) = 0;
    // Display names compare without regard to case.
    [[nodiscard]] virtual std::optional<PlayerRecord>
    FindPlayerByDisplayName(std::string_view displayName) = 0;
    // Atomic: two players can never hold names equal without regard to case.
    [[nodiscard]] virtual NameClaim SetDisplayName(std::string_view playFabId,
                                                   std::string_view displayName) = 0;
    // Players in order of creation.
    [[nodiscard]] virtual std::vector<PlayerRecord> ListPlayers(std::int64_t offset, std::int64_t count) = 0;

    // One-way friend lists, in the order friends were added.
    [[nodiscard]] virtual FriendAddition AddFriend(std::string_view playFabId, std::string_view friendId,
                                                   std::size_t maxFriends) = 0;
    // False when `friendId` was not on the list.
    [[nodiscard]] virtual bool RemoveFriend(std::string_view playFabId, std::string_view friendId) = 0;
    [[nodiscard]] virtual std::vector<std::string> Friends(std::string_view playFabId) = 0;

    [[nodiscard]] virtual std::map<std::string, std::string> TitleData() = 0;
    // nullopt deletes the key.
    virtual void SetTitleData(std::string_view key, const std::optional<std::string>& value) = 0;

    [[nodiscard]] virtual std::vector<StatisticDefinition> StatisticDefinitions() = 0;
    [[nodiscard]] virtual std::optional<StatisticDefinition>
    FindStatisticDefinition(std::string_view name) = 0;
    [[nodiscard]] virtual Definition DefineStatistic(std::string_view name, Aggregation aggregation) = 0;

    // The player's values; all of them when `names` is empty.
    [[nodiscard]] virtual std::vector<StatisticValue>
    PlayerStatistics(std::string_view playFabId, const std::vector<std::string>& names) = 0;
    // Writes one value by the statistic's aggregation and answers what is stored now; nullopt when the
    // statistic is not defined. A value that leaves the stored one as it is keeps its place among equal
    // values.
    [[nodiscard]] virtual std::optional<StatisticValue> UpdateStatistic(std::string_view playFabId,
                                                                        std::string_view name,
                                                                        std::int32_t value,
                                                                        std::int64_t nowMilliseconds) = 0;

    // Boards: higher values first, equal values by who reached the value first.
    [[nodiscard]] virtual std::vector<BoardEntry> BoardRange(std::string_view statistic, std::int64_t start,
                                                             std::int64_t count) = 0;
    // The player's entry with their world position, nullopt when they have no value.
    [[nodiscard]] virtual std::optional<BoardEntry> BoardEntryOf(std::string_view statistic,
                                                                 std::string_view playFabId) = 0;
    [[nodiscard]] virtual std::int64_t BoardSize(std::string_view statistic) = 0;
};

} // namespace Zintra::Server
