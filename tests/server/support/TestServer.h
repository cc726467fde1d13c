#pragma once

#include "server/core/ServerCore.h"
#include "server/http/HttpServer.h"
#include "tests/common/TempDirectory.h"
#include "tests/server/support/HttpTestClient.h"
#include "tests/server/support/ManualClock.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <string>

namespace ServerTestSupport {

// A real server for one title on loopback: the HTTP front on a free port, the core on a SQLite file in
// a temporary folder, its clock in the test's hands.
class TestServer {
public:
    static constexpr const char* TITLE_ID = "T3ST";
    static constexpr const char* SECRET_KEY = "test-secret-key";

    explicit TestServer(Zintra::Server::ServerSettings settings = {});
    ~TestServer();

    [[nodiscard]] HttpTestClient Client() const { return HttpTestClient(port_); }
    [[nodiscard]] unsigned short Port() const { return port_; }
    ManualClock& Clock() { return clock_; }
    Zintra::Server::ServerCore& Core() { return *core_; }

    struct Player {
        std::string playFabId;
        std::string ticket;
    };
    // Logs in (creating the player) with a custom id.
    [[nodiscard]] Player Login(const std::string& customId) const;
    // A client call's "data"; fails the test when the call fails.
    nlohmann::json Ok(const std::string& path, const nlohmann::json& body, const Player& player) const;
    nlohmann::json Admin(const std::string& path, const nlohmann::json& body) const;

private:
    TestSupport::TempDirectory folder_;
    ManualClock clock_;
    std::unique_ptr<Zintra::Server::ServerCore> core_;
    std::unique_ptr<Zintra::Server::HttpServer> http_;
    unsigned short port_ = 0;
};

} // namespace ServerTestSupport
