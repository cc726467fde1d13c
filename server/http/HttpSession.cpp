/*
 * Runs one connection as a chain of asynchronous steps: Read fills a fresh parser, OnRead turns
 * the request into a StaticSite or ServerCore answer, Answer writes it, and OnWrite goes back to
 * Read, drains a refused body or closes. After construction the session's state is touched only on
 * its own loop, which one thread runs, so busy_ and stopping_ need no lock. The handlers hold a
 * shared_ptr to the session, and it is destroyed once none is pending.
 */
#include "server/http/HttpSession.h"

#include "server/core/ApiError.h"
#include "server/core/Envelope.h"
#include "server/http/HttpServer.h"

#include <boost/asio/dispatch.hpp>
#include <boost/asio/post.hpp>

#include <cstdio>
#include <utility>

namespace Zintra::Server {

namespace beast = boost::beast;
namespace http = boost::beast::http;

namespace {

constexpr std::size_t MAX_HEADER_BYTES = 16 * 1024;
constexpr std::size_t MAX_DRAINED_BYTES = 16 * 1024 * 1024;

} // namespace

HttpSession::HttpSession(boost::asio::ip::tcp::socket socket, HttpServer& server)
    : stream_(std::move(socket)), server_(server) {
    beast::error_code error;
    // Answers go out at once instead of waiting for the client's acknowledgement of the last one.
    stream_.socket().set_option(boost::asio::ip::tcp::no_delay(true), error);
    const auto remote = stream_.socket().remote_endpoint(error);
    if (!error) {
        remoteAddress_ = remote.address().to_string();
    }
}

// The session is built on the acceptor's loop, so the first Read is moved to the socket's own
// loop. shared_from_this needs an owning shared_ptr, which is why this cannot happen in the
// constructor.
void HttpSession::Start() {
    boost::asio::dispatch(stream_.get_executor(), [self = shared_from_this()] { self->Read(); });
}

void HttpSession::StopWhenIdle() {
    boost::asio::post(stream_.get_executor(), [self = shared_from_this()] {
        self->stopping_ = true;
        // With a request under way only the flag is set: Answer then announces the close and
        // OnWrite carries it out. Closing an idle connection ends its pending read with an error,
        // which brings OnRead to Close a second time.
        if (!self->busy_ && !self->RequestStarted()) {
            self->Close();
        }
    });
}

bool HttpSession::RequestStarted() {
    beast::error_code error;
    const std::size_t waiting = stream_.socket().available(error);
    return buffer_.size() > 0 || (parser_ && parser_->got_some()) || (!error && waiting > 0);
}

void HttpSession::Read() {
    if (stopping_) {
        Close();
        return;
    }
    // A Beast parser takes one message only, so each request gets a new one. buffer_ is kept,
    // because it may already hold the first bytes of the next request.
    parser_.emplace();
    parser_->header_limit(MAX_HEADER_BYTES);
    parser_->body_limit(MAX_BODY_BYTES);
    stream_.expires_after(server_.options_.readTimeout);
    http::async_read(
        stream_, buffer_, *parser_,
        [self = shared_from_this()](beast::error_code error, std::size_t) { self->OnRead(error); });
}

void HttpSession::OnRead(beast::error_code error) {
    started_ = std::chrono::steady_clock::now();
    if (error == http::error::body_limit) {
        busy_ = true;
        Answer(Envelope::Failure(ApiError::BodyTooLarge(), false), false);
        return;
    }
    // A timeout, an oversized header, a malformed request and a client that hung up all end here,
    // without an answer.
    if (error) {
        Close();
        return;
    }
    busy_ = true;
    auto request = parser_->release();
    Request call;
    const std::string_view target(request.target().data(), request.target().size());
    // The query is cut off: "/A/B?x=1" becomes "/A/B". A method other than POST reaches the core
    // with an empty operation.
    call.operation =
        request.method() == http::verb::post ? std::string(target.substr(0, target.find('?'))) : "";
    for (const auto& field : request) {
        call.headers.emplace(std::string(field.name_string()), std::string(field.value()));
    }
    call.body = std::move(request.body());
    call.remoteAddress = remoteAddress_;
    const bool page = server_.options_.site &&
                      (request.method() == http::verb::get || request.method() == http::verb::head);
    if (page) {
        Response file = server_.options_.site->Answer(
            std::string_view(request.method_string().data(), request.method_string().size()), target,
            call.headers);
        if (request.method() == http::verb::head) {
            headOnly_ = true;
        }
        Answer(std::move(file), request.keep_alive());
    } else {
        Answer(server_.core_.Handle(call), request.keep_alive());
    }
    if (server_.options_.log) {
        const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - started_;
        char line[512];
        // response_ can still be read although its write has begun, since OnWrite cannot run on
        // this thread before OnRead returns. The target has no terminating zero, hence the
        // explicit length, capped at 200 to fit the buffer.
        std::snprintf(line, sizeof line, "%s %.*s %d %.1fms", std::string(request.method_string()).c_str(),
                      static_cast<int>(std::min<std::size_t>(target.size(), 200)), target.data(),
                      response_.result_int(), took.count());
        server_.options_.log(line);
    }
}

void HttpSession::Answer(Response response, bool keepAlive) {
    response_ = {};
    response_.version(11);
    response_.result(static_cast<unsigned>(response.status));
    for (const auto& [name, value] : response.headers) {
        response_.set(name, value);
    }
    response_.body() = std::move(response.body);
    response_.keep_alive(keepAlive && !stopping_);
    // Sets Content-Length from the body, so it has to come before the body is cleared for HEAD.
    response_.prepare_payload();
    if (std::exchange(headOnly_, false)) {
        // The length of the body a GET would get, and no body.
        response_.body().clear();
    }
    http::async_write(stream_, response_,
                      [self = shared_from_this(), keepAlive](beast::error_code error, std::size_t) {
                          self->OnWrite(keepAlive, error);
                      });
}

void HttpSession::OnWrite(bool keepAlive, beast::error_code error) {
    busy_ = false;
    // A header without a complete body means the request was refused for its size. The sending
    // side is shut so that the client sees the answer end, while the rest of its body is still
    // read.
    if (!error && parser_ && !parser_->is_done() && parser_->is_header_done()) {
        beast::error_code ignored;
        stream_.socket().shutdown(boost::asio::ip::tcp::socket::shutdown_send, ignored);
        Drain();
        return;
    }
    if (error || !keepAlive || stopping_) {
        Close();
        return;
    }
    Read();
}

void HttpSession::Drain() {
    buffer_.clear();
    stream_.expires_after(std::chrono::seconds(5));
    // The bytes are never committed to buffer_, so the next round overwrites them. The five
    // seconds start anew with each chunk, while drained_ adds up and bounds the whole at 16 MiB.
    stream_.async_read_some(buffer_.prepare(64 * 1024),
                            [self = shared_from_this()](beast::error_code error, std::size_t size) {
                                self->drained_ += size;
                                if (error || self->drained_ > MAX_DRAINED_BYTES) {
                                    self->Close();
                                    return;
                                }
                                self->Drain();
                            });
}

void HttpSession::Close() {
    beast::error_code ignored;
    stream_.socket().shutdown(boost::asio::ip::tcp::socket::shutdown_send, ignored);
    stream_.close();
}

} // namespace Zintra::Server
