#pragma once

#include <CLI/CLI.hpp>

namespace Zintra::ServerApp {

// The owner's commands: title-data set/get, stats define, players list/rename, each sent to a running
// server as /Admin calls.
class AdminCommands {
public:
    static void Add(CLI::App& app, int& exitCode);
};

} // namespace Zintra::ServerApp
