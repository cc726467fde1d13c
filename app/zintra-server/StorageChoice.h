#pragma once

#include "server/core/Storage.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace Zintra::ServerApp {

// The storage engine the flags choose: Redis when a URL is given (not empty) (shared by every process of the
// title), else the SQLite file (one process).
class StorageChoice {
public:
    [[nodiscard]] static std::unique_ptr<Server::Storage>
    Open(const std::filesystem::path& database, const std::string& redisUrl, const std::string& titleId);
};

} // namespace Zintra::ServerApp
