#pragma once

#include "app/zintra/LaunchOptions.h"

#include <optional>

namespace Zintra::App {

// Turns argv into LaunchOptions. On --help or a bad flag it prints (usage to standard output, errors
// to standard error) and gives the exit code to end with instead.
class CommandLine {
public:
    struct Result {
        LaunchOptions options;
        std::optional<int> exitCode;
    };

    static Result Parse(int argc, char** argv);
};

} // namespace Zintra::App
