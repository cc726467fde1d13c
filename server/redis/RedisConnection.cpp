/*
 * Turns a Redis URL into an address and wraps one blocking hiredis connection to it. The
 * constructor connects, sets the timeout and selects the database; from then on Command sends one
 * request and waits for its reply, which frees itself through RedisReplyDeleter. There is no lock,
 * so a connection may serve one thread at a time.
 */
#include "server/redis/RedisConnection.h"

#include "server/core/Storage.h"

#include <hiredis/hiredis.h>

#include <charconv>
#include <stdexcept>

namespace Zintra::Server {

namespace {

int ParseNumber(std::string_view text, const std::string& url) {
    int value = 0;
    const auto parsed = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character that is not a digit, so the end pointer has to be
    // checked too: "6379x" would otherwise pass as 6379. A number too large for an int fails
    // through ec.
    if (parsed.ec != std::errc{} || parsed.ptr != text.data() + text.size() || text.empty()) {
        throw std::invalid_argument("--redis: cannot read \"" + url + "\"");
    }
    return value;
}

} // namespace

RedisAddress RedisAddress::Parse(const std::string& url) {
    RedisAddress address;
    constexpr std::string_view TCP = "redis://";
    constexpr std::string_view UNIX = "unix://";
    std::string_view rest(url);
    if (rest.substr(0, UNIX.size()) == UNIX) {
        rest.remove_prefix(UNIX.size());
        const auto query = rest.find("?db=");
        if (query != std::string_view::npos) {
            address.database = ParseNumber(rest.substr(query + 4), url);
            rest = rest.substr(0, query);
        }
        if (rest.empty()) {
            throw std::invalid_argument("--redis: no socket path in \"" + url + "\"");
        }
        address.socketPath = std::string(rest);
        return address;
    }
    if (rest.substr(0, TCP.size()) != TCP) {
        throw std::invalid_argument("--redis expects redis://HOST:PORT[/DB] or unix:///PATH, not \"" + url +
                                    "\"");
    }
    rest.remove_prefix(TCP.size());
    const auto slash = rest.find('/');
    if (slash != std::string_view::npos) {
        address.database = ParseNumber(rest.substr(slash + 1), url);
        rest = rest.substr(0, slash);
    }
    const auto colon = rest.rfind(':');
    if (colon != std::string_view::npos) {
        address.port = ParseNumber(rest.substr(colon + 1), url);
        rest = rest.substr(0, colon);
    }
    if (rest.empty()) {
        throw std::invalid_argument("--redis: no host in \"" + url + "\"");
    }
    address.host = std::string(rest);
    return address;
}

void RedisReplyDeleter::operator()(redisReply* reply) const {
    freeReplyObject(reply);
}

RedisConnection::RedisConnection(const RedisAddress& address) {
    const timeval timeout{5, 0};
    context_ = address.socketPath.empty()
                   ? redisConnectWithTimeout(address.host.c_str(), address.port, timeout)
                   : redisConnectUnixWithTimeout(address.socketPath.c_str(), timeout);
    if (context_ == nullptr || context_->err != 0) {
        // The text is copied first because errstr lives inside the context that is freed next.
        const std::string message = context_ != nullptr ? context_->errstr : "out of memory";
        redisFree(context_);
        context_ = nullptr;
        throw StorageError("cannot connect to Redis: " + message);
    }
    redisSetTimeout(context_, timeout);
    // A new connection starts in database 0, so only another one needs a SELECT.
    if (address.database != 0) {
        const std::string database = std::to_string(address.database);
        (void)Command({"SELECT", database});
    }
}

RedisConnection::~RedisConnection() {
    redisFree(context_);
}

RedisReply RedisConnection::Command(const std::vector<std::string_view>& arguments) {
    std::vector<const char*> values;
    std::vector<std::size_t> lengths;
    for (const auto& argument : arguments) {
        values.push_back(argument.data());
        lengths.push_back(argument.size());
    }
    RedisReply reply(static_cast<redisReply*>(
        redisCommandArgv(context_, static_cast<int>(values.size()), values.data(), lengths.data())));
    // No reply means the connection itself failed, and hiredis cannot use such a context again. An
    // error reply, below, leaves the connection in step, so broken_ stays false and the pool keeps
    // it.
    if (!reply) {
        broken_ = true;
        throw StorageError(std::string("Redis: ") + (context_->err != 0 ? context_->errstr : "no reply"));
    }
    if (reply->type == REDIS_REPLY_ERROR) {
        throw StorageError("Redis: " + std::string(reply->str, reply->len));
    }
    return reply;
}

} // namespace Zintra::Server
