/*
 * Turns a server address and a key into HTTP POSTs and unwraps the JSON envelope that comes back.
 * The constructor splits the address once into host and port; Call only reads those fields, so one
 * client can make several calls. Each call opens a connection of its own, sends, reads the answer
 * and shuts the connection down. Success is judged by the envelope's "code" field, not by the HTTP
 * status.
 */
#include "app/zintra-server/AdminClient.h"

#include <boost/asio/connect.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>

#include <stdexcept>

namespace Zintra::ServerApp {

namespace beast = boost::beast;
namespace http = boost::beast::http;

AdminClient::AdminClient(std::string base, std::string secretKey) : secretKey_(std::move(secretKey)) {
    constexpr std::string_view SCHEME = "http://";
    std::string_view rest(base);
    if (rest.substr(0, SCHEME.size()) != SCHEME) {
        throw std::invalid_argument("--server expects http://HOST:PORT, not \"" + base + "\"");
    }
    rest.remove_prefix(SCHEME.size());
    while (!rest.empty() && rest.back() == '/') {
        rest.remove_suffix(1);
    }
    // The last colon splits the two: "localhost:8765" gives "localhost" and "8765". Without a
    // colon, npos makes substr take the whole rest as the host.
    const auto colon = rest.rfind(':');
    host_ = std::string(rest.substr(0, colon));
    port_ = colon == std::string_view::npos ? "80" : std::string(rest.substr(colon + 1));
}

nlohmann::json AdminClient::Call(const std::string& operation, const nlohmann::json& body) const {
    boost::asio::io_context context;
    boost::asio::ip::tcp::resolver resolver(context);
    beast::tcp_stream stream(context);
    stream.expires_after(std::chrono::seconds(10));
    stream.connect(resolver.resolve(host_, port_));
    http::request<http::string_body> request(http::verb::post, operation, 11);
    request.set(http::field::host, host_);
    request.set(http::field::content_type, "application/json");
    request.set("X-SecretKey", secretKey_);
    request.body() = body.dump();
    // Sets Content-Length from the body, so it has to come after the body is assigned.
    request.prepare_payload();
    http::write(stream, request);
    beast::flat_buffer buffer;
    http::response<http::string_body> response;
    http::read(stream, buffer, response);
    beast::error_code ignored;
    stream.socket().shutdown(boost::asio::ip::tcp::socket::shutdown_both, ignored);

    // With exceptions turned off, a body that is not JSON comes back as a discarded value and is
    // reported below with the HTTP status.
    const auto envelope = nlohmann::json::parse(response.body(), nullptr, false);
    if (envelope.is_discarded() || !envelope.is_object()) {
        throw std::runtime_error("the server answered HTTP " + std::to_string(response.result_int()) +
                                 " without JSON");
    }
    // An envelope without "code" counts as 0, and so as a failure.
    if (envelope.value("code", 0) != 200) {
        std::string message = envelope.value("error", std::string("error")) + ": " +
                              envelope.value("errorMessage", std::string());
        if (envelope.contains("errorDetails")) {
            message += " " + envelope["errorDetails"].dump();
        }
        throw std::runtime_error(message);
    }
    return envelope.value("data", nlohmann::json::object());
}

} // namespace Zintra::ServerApp
