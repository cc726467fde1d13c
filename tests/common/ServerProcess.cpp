/*
 * Runs the real server program as a child process and talks to it from outside, as a client would.
 * The constructor starts it on a port the system picks and polls the ready file until an address
 * appears there; the destructor stops and reaps it. Title data is set by running the same program
 * a second time as an admin client, which finds the server by that address and proves itself with
 * the same key file.
 */
#include "tests/common/ServerProcess.h"

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <fstream>
#include <stdexcept>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace TestSupport {

namespace {

// argv borrows the buffers of arguments, so these must stay alive until the child has called
// execv. The first entry is a path, as execv does not search PATH.
pid_t Spawn(const std::vector<std::string>& arguments, bool quiet) {
    std::vector<char*> argv;
    for (const std::string& argument : arguments) {
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);
    pid_t child = fork();
    if (child == 0) {
        if (quiet) {
            // The server logs every request; the test output stays readable without it.
            int null = open("/dev/null", O_WRONLY);
            dup2(null, STDOUT_FILENO);
            dup2(null, STDERR_FILENO);
        }
        execv(argv[0], argv.data());
        // Reached only when execv fails. _exit ends the child without running the exit handlers it
        // copied from the test program.
        _exit(127);
    }
    if (child < 0) {
        throw std::runtime_error("ServerProcess: cannot fork");
    }
    return child;
}

} // namespace

std::string ServerProcess::Program() {
    return ZINTRA_SERVER_PROGRAM;
}

ServerProcess::ServerProcess() {
    auto ready = folder.Path() / "ready";
    pid = Spawn({Program(), "serve", "--listen", "127.0.0.1:0", "--title-id", TITLE_ID, "--secret-key-file",
                 (folder.Path() / "key").string(), "--db", (folder.Path() / "server.sqlite3").string(),
                 "--threads", "2", "--ready-file", ready.string()},
                true);
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < deadline) {
        // A missing or still empty file counts as not ready yet.
        if (std::ifstream file(ready); file && std::getline(file, baseAddress) && !baseAddress.empty()) {
            return;
        }
        int status = 0;
        // WNOHANG returns 0 while the server runs, so one that dies at start fails the test at
        // once instead of after 20 s.
        if (waitpid(pid, &status, WNOHANG) == pid) {
            pid = -1;
            throw std::runtime_error("ServerProcess: zintra-server ended before it was ready");
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    throw std::runtime_error("ServerProcess: zintra-server was not ready within 20 s");
}

ServerProcess::~ServerProcess() {
    if (pid > 0) {
        kill(pid, SIGTERM);
        int status = 0;
        // Waiting leaves no zombie and makes sure the server has ended before the folder member,
        // destroyed after this body, deletes its files.
        waitpid(pid, &status, 0);
    }
}

void ServerProcess::SetTitleData(const std::string& key, const std::string& value) const {
    int status = Run({Program(), "title-data", "set", key, value, "--server", baseAddress,
                      "--secret-key-file", (folder.Path() / "key").string()});
    if (status != 0) {
        throw std::runtime_error("ServerProcess: title-data set " + key + " failed with " +
                                 std::to_string(status));
    }
}

int ServerProcess::Run(const std::vector<std::string>& arguments) {
    pid_t child = Spawn(arguments, true);
    int status = 0;
    waitpid(child, &status, 0);
    // A child ended by a signal has no exit status; -1 makes that count as a failure too.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

} // namespace TestSupport
