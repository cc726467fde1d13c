#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct redisContext;
struct redisReply;

namespace Zintra::Server {

// Where a Redis server is: "redis://HOST:PORT[/DB]" or "unix:///PATH/TO/SOCKET[?db=N]".
struct RedisAddress {
    std::string host;
    int port = 6379;
    std::string socketPath;
    int database = 0;

    // Throws std::invalid_argument for anything else.
    [[nodiscard]] static RedisAddress Parse(const std::string& url);
};

struct RedisReplyDeleter {
    void operator()(redisReply* reply) const;
};
using RedisReply = std::unique_ptr<redisReply, RedisReplyDeleter>;

// One connection. Every argument is sent with its length, so any bytes are data, never a command.
// A failure (connection lost, an error reply) throws StorageError; a connection that failed is broken
// for good and is replaced by its pool.
class RedisConnection {
public:
    explicit RedisConnection(const RedisAddress& address);
    ~RedisConnection();
    RedisConnection(const RedisConnection&) = delete;
    RedisConnection& operator=(const RedisConnection&) = delete;

    RedisReply Command(const std::vector<std::string_view>& arguments);
    [[nodiscard]] bool Broken() const { return broken_; }

private:
    redisContext* context_ = nullptr;
    bool broken_ = false;
};

} // namespace Zintra::Server
