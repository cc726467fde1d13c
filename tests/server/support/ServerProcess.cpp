/*
 * Starts the server program on a port the system picks and learns that port from the file the
 * server writes when it is ready. The constructor returns only after that, so Port, Base and
 * Client are usable at once. RunCommand is separate: it runs the program through the shell to its
 * end and collects the output.
 */
#include "tests/server/support/ServerProcess.h"

#include <chrono>
#include <fstream>
#include <stdexcept>
#include <sys/wait.h>
#include <thread>

namespace ServerTestSupport {

ServerProcess::ServerProcess(const std::filesystem::path& folder, const std::vector<std::string>& storage)
    : folder_(folder) {
    const auto ready = folder_ / "ready";
    // A ready file left by an earlier run in this folder would end the wait at once and give the
    // old port.
    std::filesystem::remove(ready);
    std::vector<std::string> arguments = {
        ZINTRA_SERVER_BINARY, "serve",        "--listen",          "127.0.0.1:0",
        "--title-id",         TITLE_ID,       "--secret-key-file", KeyFile().string(),
        "--ready-file",       ready.string(), "--threads",         "2"};
    arguments.insert(arguments.end(), storage.begin(), storage.end());
    process_ = std::make_unique<ChildProcess>(arguments, LogFile().string());
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!std::filesystem::exists(ready)) {
        if (std::chrono::steady_clock::now() > deadline || !process_->Running()) {
            throw std::runtime_error("zintra-server did not start; see " + LogFile().string());
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    std::string base;
    std::ifstream(ready) >> base;
    port_ = static_cast<unsigned short>(std::stoi(base.substr(base.rfind(':') + 1)));
}

int ServerProcess::RunCommand(const std::vector<std::string>& arguments, std::string& output) {
    std::string command = ZINTRA_SERVER_BINARY;
    for (const auto& argument : arguments) {
        // The quotes keep spaces and shell characters literal, so an argument must not contain a
        // single quote itself.
        command += " '" + argument + "'";
    }
    command += " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    char chunk[4096];
    output.clear();
    while (const std::size_t size = std::fread(chunk, 1, sizeof chunk, pipe)) {
        output.append(chunk, size);
    }
    const int status = pclose(pipe);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

} // namespace ServerTestSupport
