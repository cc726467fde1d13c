/*
 * Runs a redis-server in a temporary folder and hands it over once it accepts connections. Start
 * and KillAndRestart both go through Launch, which starts the process and polls its socket until a
 * connection succeeds. The folder outlives each process, and that lets a restarted server find the
 * data of the killed one.
 */
#include "tests/server/support/RedisProcess.h"

#include <chrono>
#include <csignal>
#include <filesystem>
#include <stdexcept>
#include <sys/socket.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>

namespace ServerTestSupport {

namespace {

bool Accepts(const std::string& socketPath) {
    const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The address is zeroed and the copy stops one byte short, so the path always ends in a NUL.
    socketPath.copy(address.sun_path, sizeof address.sun_path - 1);
    const bool connected = connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    close(fd);
    return connected;
}

} // namespace

std::unique_ptr<RedisProcess> RedisProcess::Start() {
    if (std::string(ZINTRA_REDIS_SERVER).empty() || !std::filesystem::exists(ZINTRA_REDIS_SERVER)) {
        return nullptr;
    }
    auto redis = std::make_unique<RedisProcess>();
    redis->Launch();
    return redis;
}

RedisProcess::RedisProcess() = default;

RedisProcess::~RedisProcess() {
    // The server has to stop before folder_ deletes the files it is using.
    process_.reset();
}

void RedisProcess::Launch() {
    // A killed server leaves its socket file behind.
    std::filesystem::remove(Socket());
    // Port 0 turns TCP off, and the empty --save turns snapshots off, leaving the append-only file
    // as the only saved data.
    process_ = std::make_unique<ChildProcess>(
        std::vector<std::string>{ZINTRA_REDIS_SERVER, "--port", "0", "--unixsocket", Socket(), "--dir",
                                 folder_.Path().string(), "--appendonly", "yes", "--appendfsync", "always",
                                 "--save", "", "--daemonize", "no"},
        (folder_.Path() / "redis.log").string());
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!Accepts(Socket())) {
        if (std::chrono::steady_clock::now() > deadline || !process_->Running()) {
            throw std::runtime_error("redis-server did not start; see " +
                                     (folder_.Path() / "redis.log").string());
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

void RedisProcess::KillAndRestart() {
    (void)process_->Stop(SIGKILL);
    // Stop has waited for the old process to end, so two servers never share the folder.
    Launch();
}

} // namespace ServerTestSupport
