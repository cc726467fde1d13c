/*
 * Puts a thousand simulated players on a real HTTP server for 30 seconds, then checks that the
 * storage holds exactly the highest value each player was told was written. The players are
 * coroutines on one io_context run by the test thread, so they share a Tally without locks, while
 * the server has its own threads. RunLoad does this for the storage it is given: start, play until
 * all are finished, stop, compare. Throttling and dropped idle connections are expected and only
 * counted; other errors fail the test.
 */
#include "server/core/ServerCore.h"
#include "server/http/HttpServer.h"
#include "server/redis/RedisStorage.h"
#include "server/sqlite/SqliteStorage.h"
#include "tests/common/TempDirectory.h"
#include "tests/server/support/RedisProcess.h"

#include <boost/asio/co_spawn.hpp>
#include <boost/asio/detached.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <map>
#include <random>

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = boost::beast::http;
using nlohmann::json;

namespace {

constexpr int PLAYERS = 1000;
constexpr auto DURATION = std::chrono::seconds(30);
// Play picks from this list with random() % 6, so the two must change together. The list is
// static, so pointers to its names stay valid during the whole run.
const std::vector<std::string>& StatisticNames() {
    static const std::vector<std::string> names = {"25PI", "100PI", "200PI", "400PI", "1KPI", "PI"};
    return names;
}

// What the simulated players saw; only touched on the client's one thread.
struct Tally {
    // Per player, per statistic: the highest value the server said it wrote.
    std::vector<std::map<std::string, int>> written = std::vector<std::map<std::string, int>>(PLAYERS);
    std::vector<std::string> playFabIds = std::vector<std::string>(PLAYERS);
    long calls = 0;
    long throttled = 0;
    long reconnects = 0;
    std::vector<std::string> failures;
    int finished = 0;
};

struct Answer {
    int status = 0;
    json body;
    int retryAfter = 0;
};

// The server closes a keep-alive connection that sent nothing for its read timeout (a slow player, a
// wait after 429). Such a request was never read, so it is sent again on a new connection.
bool ClosedWhileIdle(const boost::system::system_error& error) {
    return error.code() == http::error::end_of_stream || error.code() == asio::error::connection_reset ||
           error.code() == asio::error::broken_pipe;
}

// Sends one POST on the player's connection and returns the answer, reconnecting at most once. The
// body, path and ticket are references, so a caller must await the call in the same expression
// that makes them; temporaries such as LoginBody(index) then live until it is done.
asio::awaitable<Answer> Call(beast::tcp_stream& stream, asio::ip::tcp::endpoint endpoint,
                             const std::string& path, const json& body, const std::string& ticket,
                             Tally& tally) {
    http::request<http::string_body> request(http::verb::post, path, 11);
    request.set(http::field::host, "127.0.0.1");
    request.set(http::field::content_type, "application/json");
    if (!ticket.empty()) {
        request.set("X-Authorization", ticket);
    }
    request.body() = body.dump();
    request.prepare_payload();
    http::response<http::string_body> response;
    for (int attempt = 0;; ++attempt) {
        // A catch block may not contain co_await, so the handler only sets this flag and the
        // reconnect happens after it.
        bool reconnect = false;
        try {
            // One deadline for writing and reading together. A timeout is not among the errors of
            // ClosedWhileIdle, so it is thrown on to the player.
            stream.expires_after(std::chrono::seconds(60));
            co_await http::async_write(stream, request, asio::use_awaitable);
            // A new buffer for each attempt, so that no bytes of a closed connection are read as
            // part of the next answer.
            beast::flat_buffer buffer;
            co_await http::async_read(stream, buffer, response, asio::use_awaitable);
        } catch (const boost::system::system_error& error) {
            // Only the first attempt may fail this way; a second closed connection in a row is a
            // real error.
            if (attempt > 0 || !ClosedWhileIdle(error)) {
                throw;
            }
            reconnect = true;
        }
        if (!reconnect) {
            break;
        }
        ++tally.reconnects;
        stream.close();
        co_await stream.async_connect(endpoint, asio::use_awaitable);
    }
    // With exceptions turned off, a body that is not JSON gives a discarded value, and the caller
    // still gets to see the status.
    Answer answer{static_cast<int>(response.result_int()), json::parse(response.body(), nullptr, false), 0};
    if (response.count("Retry-After") != 0) {
        answer.retryAfter = std::stoi(std::string(response["Retry-After"]));
    }
    co_return answer;
}

// Bodies are made outside the coroutine: g++ 12 cannot keep braced JSON lists in a coroutine frame.
json LoginBody(int index) {
    return {{"TitleId", "LOAD"}, {"CustomId", "player" + std::to_string(index)}, {"CreateAccount", true}};
}

// The additional braces around the Name and Value object make stats a list with one entry.
json PostBody(int index, const std::string& statistic, int value) {
    return {{"FunctionName", "updateStats"},
            {"FunctionParameter",
             {{"inputValue", {{"id", index}, {"stats", {{{"Name", statistic}, {"Value", value}}}}}}}}};
}

json BoardBody(const std::string& statistic) {
    return {{"StatisticName", statistic},
            {"StartPosition", 0},
            {"MaxResultsCount", 15},
            {"ProfileConstraints", {{"ShowDisplayName", true}}}};
}

// One player: logs in, then posts races and reads boards until the time is up.
asio::awaitable<void> Play(int index, asio::ip::tcp::endpoint endpoint,
                           std::chrono::steady_clock::time_point end, Tally& tally) {
    // Seeded with the index, so players differ from each other but draw the same numbers in each
    // run.
    std::mt19937 random(static_cast<unsigned>(index));
    beast::tcp_stream stream(co_await asio::this_coro::executor);
    try {
        co_await stream.async_connect(endpoint, asio::use_awaitable);
        std::string ticket;
        // Checked between calls only: a call begun before the end still runs to its answer and is
        // counted.
        while (std::chrono::steady_clock::now() < end) {
            Answer answer;
            // Stays null for logins and board reads; only a post sets it, and the code after the
            // call goes by that.
            const std::string* statistic = nullptr;
            int value = 0;
            // A throttled or failed login leaves the ticket empty, so the next round tries it
            // again before anything else.
            if (ticket.empty()) {
                answer =
                    co_await Call(stream, endpoint, "/Client/LoginWithCustomID", LoginBody(index), "", tally);
                if (answer.status == 200) {
                    ticket = answer.body["data"]["SessionTicket"];
                    tally.playFabIds[static_cast<std::size_t>(index)] = answer.body["data"]["PlayFabId"];
                }
            } else if (random() % 10 < 6) {
                // Six of ten calls are posts. The value lies between -1,000,000 and 999,999, so
                // negative statistics are covered too.
                statistic = &StatisticNames()[random() % 6];
                value = static_cast<int>(random() % 2'000'000) - 1'000'000;
                answer = co_await Call(stream, endpoint, "/Client/ExecuteCloudScript",
                                       PostBody(index, *statistic, value), ticket, tally);
            } else {
                const bool around = random() % 2 == 0;
                answer =
                    co_await Call(stream, endpoint,
                                  around ? "/Client/GetLeaderboardAroundPlayer" : "/Client/GetLeaderboard",
                                  BoardBody(StatisticNames()[random() % 6]), ticket, tally);
            }
            ++tally.calls;
            if (answer.status == 429) {
                ++tally.throttled;
                // Suspends this player alone. A blocking sleep would hold up all the others, as
                // they share the thread.
                asio::steady_timer wait(co_await asio::this_coro::executor,
                                        std::chrono::seconds(answer.retryAfter));
                co_await wait.async_wait(asio::use_awaitable);
                continue;
            }
            if (answer.status != 200 || answer.body.value("code", 0) != 200 ||
                (statistic != nullptr && answer.body["data"].contains("Error"))) {
                tally.failures.push_back(std::to_string(answer.status) + " " + answer.body.dump());
                continue;
            }
            if (statistic != nullptr) {
                auto& written = tally.written[static_cast<std::size_t>(index)];
                const auto it = written.find(*statistic);
                // The first value is taken as it is: measured against a default of 0, a first post
                // of -5 would be remembered as 0.
                written[*statistic] = it == written.end() ? value : std::max(it->second, value);
            }
        }
    } catch (const std::exception& error) {
        // An exception ends this player's run but not the others'. It is counted as finished all
        // the same, and the recorded failure fails the test.
        tally.failures.push_back(std::string("player ") + std::to_string(index) + ": " + error.what());
    }
    ++tally.finished;
}

// The core takes over the storage, and the same object is read again through GetStorage once the
// load is over.
void RunLoad(std::unique_ptr<Zintra::Server::Storage> storage) {
    Zintra::Server::ServerSettings settings;
    settings.titleId = "LOAD";
    settings.secretKey = "load-key";
    // All simulated players come from one address.
    settings.loginsPerWindow = PLAYERS * 2;
    Zintra::Server::ServerCore core(settings, std::move(storage));
    Zintra::Server::HttpServer::Options options;
    // Port 0 lets the system pick a free one, which Start returns.
    options.port = 0;
    options.threads = 4;
    Zintra::Server::HttpServer server(core, options);
    const unsigned short port = server.Start();

    Tally tally;
    asio::io_context client;
    const asio::ip::tcp::endpoint endpoint(asio::ip::make_address("127.0.0.1"), port);
    const auto end = std::chrono::steady_clock::now() + DURATION;
    for (int i = 0; i < PLAYERS; ++i) {
        asio::co_spawn(client, Play(i, endpoint, end, tally), asio::detached);
    }
    // Returns when no player has work left. Until then the coroutines hold references to tally,
    // which therefore has to live in this function.
    client.run();
    // Comes before the storage is read, so that the comparison does not run beside the server's
    // own work.
    server.Stop();

    EXPECT_EQ(tally.finished, PLAYERS);
    // The message, and with it front(), is evaluated only when the check fails, when the list has
    // at least one entry.
    EXPECT_TRUE(tally.failures.empty())
        << tally.failures.size() << " failed, the first: " << tally.failures.front();
    EXPECT_GT(tally.calls, PLAYERS * 2) << "every player got past logging in";
    auto& storage_ = core.GetStorage();
    long checked = 0;
    for (std::size_t i = 0; i < PLAYERS; ++i) {
        for (const auto& [statistic, value] : tally.written[i]) {
            const auto entry = storage_.BoardEntryOf(statistic, tally.playFabIds[i]);
            ASSERT_TRUE(entry) << "player " << i << " " << statistic;
            // Exact, unlike a check for at least: a post that got no answer was recorded as a
            // failure above, so nothing unknown may be stored.
            EXPECT_EQ(entry->value, value) << "player " << i << " " << statistic;
            // Reads the board backwards, from position to player. Both directions must agree, also
            // where several players have the same value.
            const auto atPosition = storage_.BoardRange(statistic, entry->position, 1);
            ASSERT_EQ(atPosition.size(), 1u);
            EXPECT_EQ(atPosition[0].playFabId, tally.playFabIds[i]);
            ++checked;
        }
    }
    // Each player can add up to six, one per statistic; more than a thousand shows that the loop
    // had real data to compare.
    EXPECT_GT(checked, PLAYERS) << "players wrote statistics";
    std::printf("%ld calls, %ld throttled, %ld reconnects, %ld statistics checked\n", tally.calls,
                tally.throttled, tally.reconnects, checked);
}

} // namespace

TEST(LoadTest, AThousandPlayersOnSqliteLoseNoWrittenStatistic) {
    const TestSupport::TempDirectory folder;
    RunLoad(std::make_unique<Zintra::Server::SqliteStorage>(folder.Path() / "load.sqlite3"));
}

TEST(LoadTest, AThousandPlayersOnRedisLoseNoWrittenStatistic) {
    const auto redis = ServerTestSupport::RedisProcess::Start();
    // Without an installed Redis the test is skipped, not failed; the SQLite run does not depend
    // on it.
    if (!redis) {
        GTEST_SKIP() << "redis-server is not installed";
    }
    RunLoad(std::make_unique<Zintra::Server::RedisStorage>(redis->Url(), "LOAD"));
}
