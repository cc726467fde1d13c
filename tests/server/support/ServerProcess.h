#pragma once

#include "tests/server/support/ChildProcess.h"
#include "tests/server/support/HttpTestClient.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace ServerTestSupport {

// The zintra-server program serving a title on a free loopback port, its files in `folder`; stopped
// by its pid with SIGTERM when it goes out of scope.
class ServerProcess {
public:
    static constexpr const char* TITLE_ID = "PR0C";

    // `storage` is {"--db", FILE} or {"--redis", URL}.
    ServerProcess(const std::filesystem::path& folder, const std::vector<std::string>& storage);

    [[nodiscard]] unsigned short Port() const { return port_; }
    [[nodiscard]] std::string Base() const { return "http://127.0.0.1:" + std::to_string(port_); }
    [[nodiscard]] HttpTestClient Client() const { return HttpTestClient(port_); }
    [[nodiscard]] std::filesystem::path KeyFile() const { return folder_ / "secret.key"; }
    [[nodiscard]] std::filesystem::path LogFile() const { return folder_ / "server.log"; }
    ChildProcess& Process() { return *process_; }

    // Runs zintra-server with these arguments, waits for it; answers its exit code and output.
    static int RunCommand(const std::vector<std::string>& arguments, std::string& output);

private:
    std::filesystem::path folder_;
    std::unique_ptr<ChildProcess> process_;
    unsigned short port_ = 0;
};

} // namespace ServerTestSupport
