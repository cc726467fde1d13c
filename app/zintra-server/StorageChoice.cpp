/*
 * Builds the storage object that the server core works on.
 */
#include "app/zintra-server/StorageChoice.h"

#include "server/redis/RedisStorage.h"
#include "server/sqlite/SqliteStorage.h"

namespace Zintra::ServerApp {

std::unique_ptr<Server::Storage> StorageChoice::Open(const std::filesystem::path& database,
                                                     const std::string& redisUrl,
                                                     const std::string& titleId) {
    // A Redis URL wins and the database path then goes unused; the title id is passed to Redis
    // only.
    if (!redisUrl.empty()) {
        return std::make_unique<Server::RedisStorage>(redisUrl, titleId);
    }
    return std::make_unique<Server::SqliteStorage>(database);
}

} // namespace Zintra::ServerApp
