/*
 * Opens, migrates and loads the database file before constructing the ServerCore that receives the
 * storage, so a StorageError leaves no half-built core.
 */
#include "server/sqlite/SqliteServer.h"

#include "server/sqlite/SqliteStorage.h"

namespace Zintra::Server {

std::unique_ptr<ServerCore> OpenSqliteServer(const std::filesystem::path& databaseFile,
                                             ServerSettings settings) {
    return std::make_unique<ServerCore>(std::move(settings), std::make_unique<SqliteStorage>(databaseFile));
}

} // namespace Zintra::Server
