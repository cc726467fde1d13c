#include "server/http/HttpServer.h"

#include "server/http/HttpSession.h"

#include <boost/asio/ip/address.hpp>
#include <boost/asio/strand.hpp>

namespace Zintra::Server {

namespace asio = boost::asio;
using tcp = asio::ip::tcp;

HttpServer::HttpServer(ServerCore& core, Options options)
    : core_(core), options_(std::move(options)), context_(std::max(options_.threads, 1)),
      acceptor_(context_) {}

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
    for (int i = 0; i < std::max(options_.threads, 1); ++i) {
        threads_.emplace_back([this] { context_.run(); });
    }
    return port;
}

void HttpServer::Accept() {
    acceptor_.async_accept(asio::make_strand(context_),
                           [this](boost::beast::error_code error, tcp::socket socket) {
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
    for (auto& thread : threads_) {
        thread.join();
    }
    threads_.clear();
}

} // namespace Zintra::Server
