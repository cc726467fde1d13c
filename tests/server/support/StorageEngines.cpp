/*
 * Lists the storage engines the suite runs on, each as a name and a function that makes a place
 * for data. A place can be opened repeatedly and leads to the same data each time. SQLite places
 * are separate folders, while Redis places share one server and are kept apart by title.
 */
#include "tests/server/support/StorageEngines.h"

#include "server/redis/RedisStorage.h"
#include "server/sqlite/SqliteStorage.h"
#include "tests/server/support/RedisProcess.h"

#include "tests/common/TempDirectory.h"
#include <atomic>

namespace ServerTestSupport {

namespace {

class SqlitePlace : public StoragePlace {
public:
    std::unique_ptr<Zintra::Server::Storage> Open() override {
        return std::make_unique<Zintra::Server::SqliteStorage>(folder_.Path() / "server.sqlite3");
    }

private:
    TestSupport::TempDirectory folder_;
};

// One redis-server for the whole test program; each place is a title of its own in it.
class RedisPlace : public StoragePlace {
public:
    // Counts up for each place, giving t1, t2 and so on, so tests don't see each other's data.
    explicit RedisPlace(std::string url) : url_(std::move(url)), title_("t" + std::to_string(++next_)) {}

    std::unique_ptr<Zintra::Server::Storage> Open() override {
        return std::make_unique<Zintra::Server::RedisStorage>(url_, title_);
    }

private:
    static inline std::atomic<int> next_ = 0;
    std::string url_;
    std::string title_;
};

RedisProcess* SharedRedis() {
    // Started on first use and kept until the program ends. A null result is kept as well, so a
    // missing redis-server is looked for only once.
    static const std::unique_ptr<RedisProcess> redis = RedisProcess::Start();
    return redis.get();
}

} // namespace

std::vector<StorageEngine> StorageEngines() {
    std::vector<StorageEngine> engines;
    engines.push_back({"Sqlite", [] { return std::make_unique<SqlitePlace>(); }});
    // The server is asked for inside the function, so listing the engines does not start it.
    engines.push_back({"Redis", []() -> std::unique_ptr<StoragePlace> {
                           RedisProcess* redis = SharedRedis();
                           if (redis == nullptr) {
                               return nullptr;
                           }
                           return std::make_unique<RedisPlace>(redis->Url());
                       }});
    return engines;
}

} // namespace ServerTestSupport
