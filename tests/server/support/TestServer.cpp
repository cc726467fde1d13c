/*
 * Starts the core first and the HTTP front on top of it, then turns test calls into requests
 * through a client made for the bound port. Login yields the ticket that Ok sends along, while
 * Admin sends the secret key and an empty ticket. A wrong status is recorded with EXPECT, so the
 * calling test still runs on.
 */
#include "tests/server/support/TestServer.h"

#include "server/sqlite/SqliteServer.h"

#include <gtest/gtest.h>

namespace ServerTestSupport {

TestServer::TestServer(Zintra::Server::ServerSettings settings) {
    // These three replace whatever the caller passed, so the server agrees with the constants that
    // Login and Admin send.
    settings.titleId = TITLE_ID;
    settings.secretKey = SECRET_KEY;
    settings.clock = &clock_;
    core_ = Zintra::Server::OpenSqliteServer(folder_.Path() / "server.sqlite3", std::move(settings));
    Zintra::Server::HttpServer::Options options;
    options.port = 0;
    options.threads = 2;
    // Longer than any client waits, so a test sees it when stalled connections hold the server up.
    options.readTimeout = std::chrono::seconds(60);
    http_ = std::make_unique<Zintra::Server::HttpServer>(*core_, options);
    port_ = http_->Start();
}

TestServer::~TestServer() {
    // Stops the front while the core it was given still exists; the members go only after this
    // body.
    http_->Stop();
}

TestServer::Player TestServer::Login(const std::string& customId) const {
    const auto answer =
        Client().Call("/Client/LoginWithCustomID",
                      {{"TitleId", TITLE_ID}, {"CustomId", customId}, {"CreateAccount", true}});
    const auto json = answer.Json();
    EXPECT_EQ(answer.status, 200) << answer.body;
    return Player{json["data"].value("PlayFabId", ""), json["data"].value("SessionTicket", "")};
}

nlohmann::json TestServer::Ok(const std::string& path, const nlohmann::json& body,
                              const Player& player) const {
    const auto answer = Client().Call(path, body, player.ticket);
    EXPECT_EQ(answer.status, 200) << path << ": " << answer.body;
    return answer.Json().value("data", nlohmann::json());
}

nlohmann::json TestServer::Admin(const std::string& path, const nlohmann::json& body) const {
    const auto answer = Client().Call(path, body, "", SECRET_KEY);
    EXPECT_EQ(answer.status, 200) << path << ": " << answer.body;
    return answer.Json().value("data", nlohmann::json());
}

} // namespace ServerTestSupport
