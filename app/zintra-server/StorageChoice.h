#pragma once

#include "server/core/Storage.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace Zintra::ServerApp {

// The storage engine the flags choose.
class StorageChoice {
public:
    [[nodiscard]] static std::unique_ptr<Server::Storage> Open(const std::filesystem::path& database);
};

} // namespace Zintra::ServerApp
