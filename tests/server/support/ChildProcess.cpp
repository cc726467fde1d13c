/*
 * Starts a program with fork and execv and collects its end exactly once. A positive pid_ means
 * the child has not been reaped yet. Wait and Running can both reap it; they then keep the code in
 * status_ and set pid_ to -1, so later calls use the stored code and no signal reaches a pid the
 * system may have given to another process.
 */
#include "tests/server/support/ChildProcess.h"

#include <csignal>
#include <fcntl.h>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

namespace ServerTestSupport {

ChildProcess::ChildProcess(const std::vector<std::string>& arguments, const std::string& logFile) {
    std::vector<char*> argv;
    for (const auto& argument : arguments) {
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);
    pid_ = fork();
    if (pid_ < 0) {
        throw std::runtime_error("fork failed");
    }
    if (pid_ == 0) {
        const int log = open(logFile.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
        dup2(log, STDOUT_FILENO);
        dup2(log, STDERR_FILENO);
        execv(argv[0], argv.data());
        // Reached only when execv fails. _exit leaves out the exit handlers and stream buffers
        // copied from the parent.
        _exit(127);
    }
}

ChildProcess::~ChildProcess() {
    if (pid_ > 0) {
        (void)Stop(SIGTERM);
    }
}

int ChildProcess::Stop(int signal) {
    if (pid_ > 0) {
        kill(pid_, signal);
    }
    return Wait();
}

int ChildProcess::Wait() {
    if (pid_ <= 0) {
        return status_;
    }
    int status = 0;
    waitpid(pid_, &status, 0);
    pid_ = -1;
    // A child ended by SIGKILL (9) gives 128 + 9 = 137.
    status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return status_;
}

bool ChildProcess::Running() {
    if (pid_ <= 0) {
        return false;
    }
    int status = 0;
    // With WNOHANG, waitpid answers 0 while the child still runs.
    if (waitpid(pid_, &status, WNOHANG) == pid_) {
        pid_ = -1;
        status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        return false;
    }
    return true;
}

} // namespace ServerTestSupport
