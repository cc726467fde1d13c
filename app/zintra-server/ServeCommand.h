#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace Zintra::ServerApp {

// `zintra-server serve`: one title's backend on an address until SIGINT or SIGTERM.
struct ServeOptions {
    std::string listen = "127.0.0.1:8765";
    std::string titleId;
    std::filesystem::path secretKeyFile = "zintra-server.key";
    std::filesystem::path database = "zintra-server.sqlite3";
    // Empty: the SQLite file.
    std::string redisUrl;
    int threads = 0;
    int callsPerPlayer = 1000;
    int loginsPerAddress = 100;
    std::optional<std::filesystem::path> readyFile;
    bool quiet = false;
    // The game's web page to serve next to the API (scripts/web-build.sh makes build/web/page).
    std::optional<std::filesystem::path> webFolder;
};

class ServeCommand {
public:
    [[nodiscard]] static int Run(const ServeOptions& options);
};

} // namespace Zintra::ServerApp
