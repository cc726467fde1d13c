#pragma once

#include "server/core/Storage.h"
#include "server/sqlite/RankedBoard.h"
#include "server/sqlite/SqliteDatabase.h"

#include <filesystem>
#include <map>
#include <mutex>
#include <shared_mutex>
#include <string>
#include <unordered_map>
#include <vector>

namespace Zintra::Server {

// Storage in one SQLite file for one server process. The file is the durable record (WAL, every write
// committed before it is answered); everything is also held in memory, loaded at start, so reads take
// no SQL and board positions come from RankedBoard in O(log n). One writer at a time; readers run
// alongside it and see each write once it is committed.
class SqliteStorage : public Storage {
public:
    explicit SqliteStorage(const std::filesystem::path& file);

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
    void Load();
    // Runs `work` inside one write transaction; rolls back when it throws.
    template <typename Work> auto Write(Work&& work);

    SqliteDatabase database_;
    // Held for every write, SQL and memory together, so memory changes in the order of the commits.
    std::mutex writer_;
    mutable std::shared_mutex memory_;

    std::unordered_map<std::string, PlayerRecord> players_;
    std::vector<std::string> playerOrder_;
    std::unordered_map<std::string, std::string> playerByLogin_;
    std::unordered_map<std::string, std::string> playerByNameKey_;
    std::unordered_map<std::string, std::vector<std::string>> friends_;
    std::map<std::string, std::string> titleData_;
    std::map<std::string, StatisticDefinition, std::less<>> definitions_;
    std::map<std::string, RankedBoard, std::less<>> boards_;
    std::int64_t nextReached_ = 1;
};

} // namespace Zintra::Server
