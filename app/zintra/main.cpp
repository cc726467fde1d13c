#include "app/zintra/CommandLine.h"
#include "app/zintra/Launcher.h"

#include "engine/time/StartupTrace.h"

#include <cstdio>
#include <exception>

int main(int argc, char** argv) {
    Engine::StartupTrace::Mark("main");
    Zintra::App::CommandLine::Result parsed = Zintra::App::CommandLine::Parse(argc, argv);
    if (parsed.exitCode) {
        return *parsed.exitCode;
    }
    try {
        return Zintra::App::Launcher(std::move(parsed.options)).Run();
    } catch (const std::exception& error) {
        // Set-up errors (a broken scene file, missing fonts) end the program with their message.
        std::fprintf(stderr, "zintra: %s\n", error.what());
        return 1;
    }
}
