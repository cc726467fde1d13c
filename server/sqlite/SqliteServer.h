#pragma once

#include "server/core/ServerCore.h"

#include <filesystem>
#include <memory>
#include <string>

namespace Zintra::Server {

// A server core on a SQLite file, created (with the title's six statistics) when missing.
// Throws StorageError when the file cannot be opened or is not a server's database.
[[nodiscard]] std::unique_ptr<ServerCore> OpenSqliteServer(const std::filesystem::path& databaseFile,
                                                           ServerSettings settings);

} // namespace Zintra::Server
