#pragma once

#include "tests/common/TempDirectory.h"
#include "tests/server/support/ChildProcess.h"

#include <memory>
#include <string>

namespace ServerTestSupport {

// A real redis-server of the test's own, on a unix socket in a temporary folder, with the append-only
// file written and synced before each answer (with "everysec" Redis answers writes while it holds them
// back behind a slow sync, and a kill loses them).
class RedisProcess {
public:
    // Null when redis-server is not installed.
    [[nodiscard]] static std::unique_ptr<RedisProcess> Start();
    ~RedisProcess();

    [[nodiscard]] std::string Url() const { return "unix://" + Socket(); }
    // SIGKILL, then a new redis-server on the same folder (it reads the append-only file back).
    void KillAndRestart();
    [[nodiscard]] pid_t Pid() const { return process_->Pid(); }

    RedisProcess();

private:
    void Launch();
    [[nodiscard]] std::string Socket() const { return (folder_.Path() / "redis.sock").string(); }

    TestSupport::TempDirectory folder_;
    std::unique_ptr<ChildProcess> process_;
};

} // namespace ServerTestSupport
