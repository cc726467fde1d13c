#pragma once

#include <string>
#include <sys/types.h>
#include <vector>

namespace ServerTestSupport {

// A program the test starts and ends by its pid: SIGTERM and a wait when it goes out of scope.
class ChildProcess {
public:
    // Standard output and error go to `logFile` (appended).
    ChildProcess(const std::vector<std::string>& arguments, const std::string& logFile);
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    [[nodiscard]] pid_t Pid() const { return pid_; }
    // Sends the signal and waits for the end; answers the exit code (or 128 + the signal).
    int Stop(int signal);
    // Waits for the end without a signal; answers as Stop does.
    int Wait();
    [[nodiscard]] bool Running();

private:
    pid_t pid_ = -1;
    int status_ = 0;
};

} // namespace ServerTestSupport
