/*
 * Runs the program through the shell, reading its standard output from a pipe until that closes,
 * then takes the exit status and reads the error text back from a file in the run folder.
 */
#include "tests/common/GameProcess.h"

#include <cstdio>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <sys/wait.h>

namespace TestSupport {

std::string GameProcess::Program() {
#ifdef ZINTRA_GAME_PROGRAM
    return ZINTRA_GAME_PROGRAM;
#else
    throw std::runtime_error("GameProcess: this build has no game program");
#endif
}

GameProcess::Run GameProcess::Play(const std::filesystem::path& folder,
                                   const std::vector<std::string>& arguments) {
    return Play(Program(), folder, arguments);
}

GameProcess::Run GameProcess::Play(const std::string& program, const std::filesystem::path& folder,
                                   const std::vector<std::string>& arguments) {
    // The pipe carries standard output only, so errors go to a file, which the shell empties at
    // each launch.
    const std::filesystem::path errorsFile = folder / "stderr.txt";
    // Its sprite cache stays in the folder, out of the home folder of whoever runs the tests.
    std::string command = "cd '" + folder.string() + "' && XDG_CACHE_HOME='" + (folder / "cache").string() +
                          "' '" + program + "' --headless";
    for (const std::string& argument : arguments) {
        command += " '" + argument + "'";
    }
    command += " 2>'" + errorsFile.string() + "'";
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        throw std::runtime_error("GameProcess: cannot start " + command);
    }
    Run run;
    std::string line;
    // An int keeps EOF apart from a byte of value 255.
    for (int c = std::fgetc(pipe); c != EOF; c = std::fgetc(pipe)) {
        if (c != '\n') {
            line += static_cast<char>(c);
        } else if (!line.empty()) {
            run.lines.push_back(std::move(line));
            line.clear();
        }
    }
    // Output that ends without a newline still yields its last line.
    if (!line.empty()) {
        run.lines.push_back(line);
    }
    // Waiting for the shell to end comes before reading the errors file, so its text is complete.
    // An exit with 3 gives 3; a shell ended by a signal gives -1.
    const int status = pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream errors(errorsFile);
    std::stringstream text;
    text << errors.rdbuf();
    run.errors = text.str();
    return run;
}

} // namespace TestSupport
