#include "app/zintra-server/StorageChoice.h"

#include "server/sqlite/SqliteStorage.h"

namespace Zintra::ServerApp {

std::unique_ptr<Server::Storage> StorageChoice::Open(const std::filesystem::path& database) {
    return std::make_unique<Server::SqliteStorage>(database);
}

} // namespace Zintra::ServerApp
