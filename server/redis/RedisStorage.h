#pragma once

#include "server/core/Storage.h"
#include "server/redis/RedisConnection.h"

#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace Zintra::Server {

// Storage in a Redis server that several server processes share: nothing is kept in the process, every
// write that must be atomic is one Lua script, and each statistic is a sorted set whose ZREVRANK is the
// position. Keys start with "zintra:{title}:", so titles can share one Redis.
class RedisStorage : public Storage {
public:
    RedisStorage(const std::string& url, const std::string& titleId);

    std::optional<LoginOutcome> Login(std::string_view loginKind, std::string_view loginId, bool create,
                                      std::int64_t nowMilliseconds) override;
    std::optional<PlayerRecord> FindPlayer(std::string_view playFabId) override;
    std::vector<PlayerRecord> FindPlayers(const std::vector<std::string>& playFabIds) override;
    std::optional<PlayerRecord> FindPlayerByDisplayName(std::string_view displayName) override;
    NameClaim SetDisplayName(std::string_view playFabId, std::string_view displayName) override;
    std::vector<PlayerRecord> ListPlayers(std::int64_t offset, std::int64_t count) override;

    FriendAddition AddFriend(std::string_view playFabId, std::string_view friendId,
                             std::size_t maxFriends) override;
    bool RemoveFriend(std::string_view playFabId, std::string_view friendId) override;
    std::vector<std::string> Friends(std::string_view playFabId) override;

    std::map<std::string, std::string> TitleData() override;
    void SetTitleData(std::string_view key, const std::optional<std::string>& value) override;

    std::vector<StatisticDefinition> StatisticDefinitions() override;
    std::optional<StatisticDefinition> FindStatisticDefinition(std::string_view name) override;
    Definition DefineStatistic(std::string_view name, Aggregation aggregation) override;

    std::vector<StatisticValue> PlayerStatistics(std::string_view playFabId,
                                                 const std::vector<std::string>& names) override;
    std::optional<StatisticValue> UpdateStatistic(std::string_view playFabId, std::string_view name,
                                                  std::int32_t value, std::int64_t nowMilliseconds) override;

    std::vector<BoardEntry> BoardRange(std::string_view statistic, std::int64_t start,
                                       std::int64_t count) override;
    std::optional<BoardEntry> BoardEntryOf(std::string_view statistic, std::string_view playFabId) override;
    std::int64_t BoardSize(std::string_view statistic) override;

private:
    // A connection from the pool, returned when done unless it broke.
    class Lease;
    RedisReply Run(const std::vector<std::string_view>& arguments);
    RedisReply Script(const char* script, std::vector<std::string_view> arguments);
    [[nodiscard]] std::string Key(std::string_view kind, std::string_view name = {}) const;

    RedisAddress address_;
    std::string prefix_;
    std::mutex poolMutex_;
    std::vector<std::unique_ptr<RedisConnection>> idle_;
};

} // namespace Zintra::Server
