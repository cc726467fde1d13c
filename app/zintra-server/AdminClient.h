#pragma once

#include <nlohmann/json.hpp>

#include <string>

namespace Zintra::ServerApp {

// Sends /Admin calls with the title's secret key to a running zintra-server, so the owner changes a
// live server without touching its storage behind its back.
class AdminClient {
public:
    // `base` is "http://HOST:PORT".
    AdminClient(std::string base, std::string secretKey);

    // The call's "data"; throws std::runtime_error with the server's error name and message.
    [[nodiscard]] nlohmann::json Call(const std::string& operation, const nlohmann::json& body) const;

private:
    std::string host_;
    std::string port_;
    std::string secretKey_;
};

} // namespace Zintra::ServerApp
