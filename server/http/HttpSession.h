#pragma once

#include "server/core/ServerCore.h"

#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace Zintra::Server {

class HttpServer;

// One connection: read a request (at most the largest body the core accepts), answer it, and read the
// next while the client keeps the connection alive.
class HttpSession : public std::enable_shared_from_this<HttpSession> {
public:
    HttpSession(boost::asio::ip::tcp::socket socket, HttpServer& server);

    void Start();
    // Closes the connection once the request in flight (if any) is answered. A request counts as in
    // flight from its first byte: its client sent it before the stop and waits for the answer.
    void StopWhenIdle();

private:
    // Some of a request has arrived: read by the parser, in the buffer, or waiting in the socket.
    [[nodiscard]] bool RequestStarted();
    void Read();
    void OnRead(boost::beast::error_code error);
    void Answer(Response response, bool keepAlive);
    void OnWrite(bool keepAlive, boost::beast::error_code error);
    // After refusing a body that is too large: read and drop what the client still sends, so it can
    // read the answer instead of meeting a reset connection.
    void Drain();
    void Close();

    boost::beast::tcp_stream stream_;
    HttpServer& server_;
    boost::beast::flat_buffer buffer_;
    std::optional<boost::beast::http::request_parser<boost::beast::http::string_body>> parser_;
    boost::beast::http::response<boost::beast::http::string_body> response_;
    std::string remoteAddress_;
    std::chrono::steady_clock::time_point started_;
    std::size_t drained_ = 0;
    bool busy_ = false;
    bool stopping_ = false;
    // The answer being written is to a HEAD request: headers only.
    bool headOnly_ = false;
};

} // namespace Zintra::Server
