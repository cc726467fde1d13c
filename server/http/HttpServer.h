#pragma once

#include "server/core/ServerCore.h"
#include "server/http/StaticSite.h"

#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>

#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace Zintra::Server {

class HttpSession;

// The HTTP front of a ServerCore: POST {path} with a JSON body becomes one Handle call; with a site,
// GET and HEAD are its files. Connections are served asynchronously, so connections that stall only
// cost memory until their timeout, and keep-alive connections hold no thread. Each thread runs an event
// loop of its own and connections are dealt out to them in turn: the threads share no queue, which
// measured faster than one loop run by all.
class HttpServer {
public:
    struct Options {
        std::string host = "127.0.0.1";
        unsigned short port = 8765;
        int threads = 1;
        // A connection that sends no complete request for this long is closed.
        std::chrono::seconds readTimeout{10};
        // GET and HEAD requests are answered from this site's files when set; it outlives the server.
        const StaticSite* site = nullptr;
        // One line a request; none when empty.
        std::function<void(const std::string&)> log;
    };

    HttpServer(ServerCore& core, Options options);
    ~HttpServer();
    HttpServer(const HttpServer&) = delete;
    HttpServer& operator=(const HttpServer&) = delete;

    // Binds and starts the threads; answers the port (the one chosen when 0 was asked for).
    // Throws std::system_error when the address cannot be bound.
    unsigned short Start();
    // Stops accepting, lets requests in flight finish, closes idle connections, joins the threads.
    void Stop();

private:
    friend class HttpSession;

    void Accept();

    ServerCore& core_;
    Options options_;
    std::vector<std::unique_ptr<boost::asio::io_context>> contexts_;
    // Keep the loops running while they have no connection; released by Stop.
    std::vector<boost::asio::executor_work_guard<boost::asio::io_context::executor_type>> keepRunning_;
    std::size_t nextContext_ = 0;
    boost::asio::ip::tcp::acceptor acceptor_;
    std::vector<std::thread> threads_;
    std::mutex sessionsMutex_;
    std::vector<std::weak_ptr<HttpSession>> sessions_;
    // Set under sessionsMutex_: connections accepted from then on are closed at once.
    bool stopping_ = false;
};

} // namespace Zintra::Server
