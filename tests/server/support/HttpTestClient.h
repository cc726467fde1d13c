#pragma once

#include <nlohmann/json.hpp>

#include <map>
#include <string>

namespace ServerTestSupport {

// A plain HTTP/1.1 client for tests: one request, one connection, the raw answer back.
struct HttpAnswer {
    int status = 0;
    std::map<std::string, std::string> headers;
    std::string body;

    // The body as JSON (discarded when it is not).
    [[nodiscard]] nlohmann::json Json() const { return nlohmann::json::parse(body, nullptr, false); }
};

class HttpTestClient {
public:
    explicit HttpTestClient(unsigned short port) : port_(port) {}

    [[nodiscard]] HttpAnswer Post(const std::string& path, const std::string& body,
                                  const std::map<std::string, std::string>& headers = {
                                      {"Content-Type", "application/json"}}) const;

    // Any method; a body only when given.
    [[nodiscard]] HttpAnswer Send(const std::string& method, const std::string& path,
                                  const std::string& body = "",
                                  const std::map<std::string, std::string>& headers = {}) const;

    // POST path with a JSON body; `ticket` goes in X-Authorization, `secretKey` in X-SecretKey when set.
    [[nodiscard]] HttpAnswer Call(const std::string& path, const nlohmann::json& body,
                                  const std::string& ticket = "", const std::string& secretKey = "") const;

private:
    unsigned short port_;
};

} // namespace ServerTestSupport
