#include "tests/server/support/HttpTestClient.h"

#include <boost/asio/connect.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>

namespace ServerTestSupport {

namespace beast = boost::beast;
namespace http = boost::beast::http;

HttpAnswer HttpTestClient::Post(const std::string& path, const std::string& body,
                                const std::map<std::string, std::string>& headers) const {
    return Send("POST", path, body, headers);
}

HttpAnswer HttpTestClient::Send(const std::string& method, const std::string& path, const std::string& body,
                                const std::map<std::string, std::string>& headers) const {
    boost::asio::io_context context;
    beast::tcp_stream stream(context);
    stream.expires_after(std::chrono::seconds(10));
    stream.connect(boost::asio::ip::tcp::endpoint(boost::asio::ip::make_address("127.0.0.1"), port_));
    http::request<http::string_body> request(http::string_to_verb(method), path, 11);
    request.set(http::field::host, "127.0.0.1");
    for (const auto& [name, value] : headers) {
        // set replaces a field of the same name, so a caller can override the Host given above.
        request.set(name, value);
    }
    request.body() = body;
    // prepare_payload works out Content-Length from the body, so it has to follow the assignment.
    // An empty POST still gets a length of 0, while a GET without a body sends no length.
    if (!body.empty() || method == "POST") {
        request.prepare_payload();
    }
    http::write(stream, request);
    beast::flat_buffer buffer;
    http::response_parser<http::string_body> parser;
    // A body over 16 MiB makes the read fail.
    parser.body_limit(16 * 1024 * 1024);
    // The answer to HEAD has the headers of a GET and no body.
    parser.skip(method == "HEAD");
    http::read(stream, buffer, parser);
    const auto& response = parser.get();
    HttpAnswer answer;
    answer.status = static_cast<int>(response.result_int());
    for (const auto& field : response) {
        // Names keep the case the server sent, and lookups in the map are case-sensitive; of a
        // repeated field only the last value stays.
        answer.headers[std::string(field.name_string())] = std::string(field.value());
    }
    answer.body = response.body();
    return answer;
}

HttpAnswer HttpTestClient::Call(const std::string& path, const nlohmann::json& body,
                                const std::string& ticket, const std::string& secretKey) const {
    std::map<std::string, std::string> headers = {{"Content-Type", "application/json"}};
    if (!ticket.empty()) {
        headers["X-Authorization"] = ticket;
    }
    if (!secretKey.empty()) {
        headers["X-SecretKey"] = secretKey;
    }
    return Post(path, body.dump(), headers);
}

} // namespace ServerTestSupport
