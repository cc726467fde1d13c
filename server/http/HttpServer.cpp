/*
 * Accepts TCP connections and hands them, as HttpSession objects, to the event loops in turn.
 * Start binds the port, arms the first accept and then launches one thread per loop; from there
 * the accept handler arms the next accept itself. The handler and Stop share sessions_ and
 * stopping_ under sessionsMutex_, so a connection is either in the list that Stop walks or dropped
 * because stopping_ is already set.
 */
#include "server/http/HttpServer.h"

#include "server/http/HttpSession.h"

#include <boost/asio/ip/address.hpp>

namespace Zintra::Server {

namespace asio = boost::asio;
using tcp = asio::ip::tcp;

namespace {

std::vector<std::unique_ptr<asio::io_context>> OneLoopPerThread(int threads) {
    std::vector<std::unique_ptr<asio::io_context>> contexts;
    for (int i = 0; i < std::max(threads, 1); ++i) {
        contexts.push_back(std::make_unique<asio::io_context>(1));
    }
    return contexts;
}

} // namespace

HttpServer::HttpServer(ServerCore& core, Options options)
    : core_(core), options_(std::move(options)), contexts_(OneLoopPerThread(options_.threads)),
      acceptor_(*contexts_.front()) {}

HttpServer::~HttpServer() {
    Stop();
}

unsigned short HttpServer::Start() {
    const tcp::endpoint endpoint(asio::ip::make_address(options_.host), options_.port);
    acceptor_.open(endpoint.protocol());
    acceptor_.set_option(asio::socket_base::reuse_address(true));
    acceptor_.bind(endpoint);
    acceptor_.listen(asio::socket_base::max_listen_connections);
    const unsigned short port = acceptor_.local_endpoint().port();
    Accept();
    for (auto& context : contexts_) {
        // The guard has to exist before the thread calls run(), which returns at once on a loop
        // that has no work yet.
        keepRunning_.push_back(asio::make_work_guard(*context));
        threads_.emplace_back([&context] { context->run(); });
    }
    return port;
}

void HttpServer::Accept() {
    asio::io_context& loop = *contexts_[nextContext_++ % contexts_.size()];
    // The new socket belongs to `loop`, but this handler runs on the acceptor's own loop, the
    // first one, so nextContext_ needs no lock.
    acceptor_.async_accept(loop, [this](boost::beast::error_code error, tcp::socket socket) {
        if (error) {
            if (error == asio::error::operation_aborted || !acceptor_.is_open()) {
                return;
            }
        } else {
            auto session = std::make_shared<HttpSession>(std::move(socket), *this);
            const std::lock_guard lock(sessionsMutex_);
            if (stopping_) {
                return;
            }
            std::erase_if(sessions_, [](const auto& weak) { return weak.expired(); });
            sessions_.push_back(session);
            session->Start();
        }
        Accept();
    });
}

void HttpServer::Stop() {
    if (threads_.empty()) {
        return;
    }
    // The acceptor is in use on the first loop's thread, so it is closed there; the pending accept
    // then ends with operation_aborted and is not armed again.
    asio::post(acceptor_.get_executor(), [this] {
        boost::beast::error_code ignored;
        acceptor_.close(ignored);
    });
    {
        const std::lock_guard lock(sessionsMutex_);
        stopping_ = true;
        for (const auto& weak : sessions_) {
            if (auto session = weak.lock()) {
                session->StopWhenIdle();
            }
        }
    }
    // Each loop ends once the requests in flight on it are answered and its connections are closed.
    keepRunning_.clear();
    for (auto& thread : threads_) {
        thread.join();
    }
    threads_.clear();
}

} // namespace Zintra::Server
