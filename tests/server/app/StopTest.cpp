/*
 * Stops a real server process with SIGTERM while its clients are at different points of an
 * exchange, and checks what each of them gets back. Before the signal the test sets up connections
 * with a partly sent request, idle ones, and ones on which threads ask in a loop. After it, the
 * test waits until new connections are refused, sends the missing parts, reads from the idle
 * connections and joins the threads. ReadAnswer sorts what arrives into the three outcomes, and
 * the threads report through atomic counters.
 */
#include "tests/common/TempDirectory.h"
#include "tests/server/support/ServerProcess.h"

#include <boost/asio/connect.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/write.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <ostream>
#include <thread>

using namespace ServerTestSupport;
using nlohmann::json;
namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = boost::beast::http;
using tcp = asio::ip::tcp;

namespace {

// Built as raw text so that the test can split it at a chosen byte. Content-Length counts the
// whole body, so a server that has received part of it knows that more must come.
std::string BoardRequest(const std::string& ticket) {
    const std::string body = R"({"StatisticName":"PI","StartPosition":0,"MaxResultsCount":5})";
    return "POST /Client/GetLeaderboard HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\n"
           "X-Authorization: " +
           ticket + "\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
}

enum class Outcome { Answered, Closed, Cut };

std::ostream& operator<<(std::ostream& out, Outcome outcome) {
    // Indexed by the enum's value, so the names must stay in the order of Outcome.
    const char* names[] = {"answered", "closed without an answer", "cut short"};
    return out << names[static_cast<int>(outcome)];
}

// Status, keepAlive and body are filled in for a complete answer and otherwise keep these
// defaults.
struct Answer {
    Outcome outcome = Outcome::Closed;
    int status = 0;
    bool keepAlive = false;
    std::string body;
};

// One answer from a connection: whole, none at all because the server closed first, or cut short.
Answer ReadAnswer(tcp::socket& socket, beast::flat_buffer& buffer) {
    http::response_parser<http::string_body> parser;
    beast::error_code error;
    http::read(socket, buffer, parser, error);
    Answer answer;
    if (!error) {
        answer.outcome = Outcome::Answered;
        answer.status = static_cast<int>(parser.get().result_int());
        answer.keepAlive = parser.get().keep_alive();
        answer.body = parser.get().body();
    } else if ((error == http::error::end_of_stream || error == asio::error::connection_reset) &&
               !parser.got_some()) {
        // A reset counts as a close as long as nothing of an answer was parsed. TCP can report one
        // when the server closes a socket that still has unread request bytes.
        answer.outcome = Outcome::Closed;
    } else {
        // Covers an answer that began and did not finish, and also errors other than a close or
        // reset.
        answer.outcome = Outcome::Cut;
    }
    return answer;
}

// Keeps the buffer with its socket, because http::read may take in bytes beyond one message, and
// the next read on that socket needs them.
struct Connection {
    explicit Connection(asio::io_context& context, unsigned short port) : socket(context) {
        socket.connect(tcp::endpoint(asio::ip::make_address("127.0.0.1"), port));
    }
    tcp::socket socket;
    beast::flat_buffer buffer;
};

// Tries a new connection on a context of its own; any connect error counts as a refusal.
bool Refuses(unsigned short port) {
    asio::io_context context;
    tcp::socket socket(context);
    beast::error_code error;
    socket.connect(tcp::endpoint(asio::ip::make_address("127.0.0.1"), port), error);
    return static_cast<bool>(error);
}

} // namespace

// SIGTERM while clients are mid-request: every request that reached the server before the stop is
// answered in full (with the connection closed after it), idle connections are closed, nothing is cut.
TEST(ZintraServerStopTest, RequestsInFlightAtSigtermAreAnsweredInFullBeforeItExits) {
    const TestSupport::TempDirectory folder;
    ServerProcess server(folder.Path(), {"--db", (folder.Path() / "title.sqlite3").string()});
    const std::string ticket =
        server.Client()
            .Call("/Client/LoginWithCustomID",
                  {{"TitleId", ServerProcess::TITLE_ID}, {"CustomId", "ann"}, {"CreateAccount", true}})
            .Json()["data"]["SessionTicket"];
    const std::string request = BoardRequest(ticket);
    asio::io_context context;
    // Each connection is served once first, so the server holds all of them when the stop comes.
    const auto served = [&] {
        auto connection = std::make_unique<Connection>(context, server.Port());
        asio::write(connection->socket, asio::buffer(request));
        // EXPECT and not ASSERT, since ASSERT returns without a value and this lambda has to
        // return a connection.
        EXPECT_EQ(ReadAnswer(connection->socket, connection->buffer).status, 200);
        return connection;
    };
    // Cut in the request line, in the headers, between headers and body, in the body.
    const std::size_t cuts[] = {2, 30, request.find("\r\n\r\n") + 4, request.size() - 5};
    std::vector<std::unique_ptr<Connection>> halfSent;
    // The first cut sends just `PO`; the third sends the complete headers and none of the body.
    for (const std::size_t cut : cuts) {
        halfSent.push_back(served());
        asio::write(halfSent.back()->socket, asio::buffer(request.substr(0, cut)));
    }
    std::vector<std::unique_ptr<Connection>> idle;
    for (int i = 0; i < 3; ++i) {
        idle.push_back(served());
    }
    // Clients that keep asking on their connections until the server closes them.
    std::atomic<int> answered = 0;
    // Counts answers that were cut short or had a status other than 200. The threads only count,
    // and the test judges the total after joining them.
    std::atomic<int> faults = 0;
    std::vector<std::thread> askers;
    for (int i = 0; i < 6; ++i) {
        // The capture calls served() on the main thread, so the connection has had its first
        // answer before its asker starts.
        askers.emplace_back([&, connection = served()] {
            while (true) {
                beast::error_code error;
                // A failed write is not judged here; the read that follows tells a plain close
                // from a cut answer.
                asio::write(connection->socket, asio::buffer(request), error);
                const Answer answer = ReadAnswer(connection->socket, connection->buffer);
                if (answer.outcome == Outcome::Cut ||
                    (answer.outcome == Outcome::Answered && answer.status != 200)) {
                    ++faults;
                }
                // A complete answer without keep-alive is the last one on its connection, so the
                // asker stops instead of sending into a closing socket.
                if (answer.outcome != Outcome::Answered || !answer.keepAlive) {
                    return;
                }
                ++answered;
            }
        });
    }
    // Makes sure the askers are in full flow when the signal arrives.
    while (answered < 100) {
        std::this_thread::yield();
    }

    ASSERT_EQ(kill(server.Process().Pid(), SIGTERM), 0);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // Refused connections show that the stop has begun. Sending the missing parts earlier could
    // get ordinary keep-alive answers, and the check on keepAlive below would fail.
    while (!Refuses(server.Port()) && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ASSERT_TRUE(Refuses(server.Port())) << "the server stops taking connections";
    for (std::size_t i = 0; i < halfSent.size(); ++i) {
        // Sends exactly what was held back: after the cut at 2 this starts with `ST /Client`.
        asio::write(halfSent[i]->socket, asio::buffer(request.substr(cuts[i])));
        const Answer answer = ReadAnswer(halfSent[i]->socket, halfSent[i]->buffer);
        EXPECT_EQ(answer.outcome, Outcome::Answered) << "cut at " << cuts[i];
        EXPECT_EQ(answer.status, 200) << "cut at " << cuts[i];
        EXPECT_FALSE(answer.keepAlive) << "the last answer on a stopping server";
        // Parsing without exceptions turns bad text into a discarded value, which is not an
        // object, so the check below fails before it looks up any field.
        const json document = json::parse(answer.body, nullptr, false);
        EXPECT_TRUE(document.is_object() && document["data"]["Leaderboard"].is_array()) << answer.body;
    }
    for (auto& connection : idle) {
        EXPECT_EQ(ReadAnswer(connection->socket, connection->buffer).outcome, Outcome::Closed);
    }
    for (auto& asker : askers) {
        asker.join();
    }
    EXPECT_EQ(faults, 0) << "answers cut short or failed";
    // Waited for last, after the clients have their answers: the process must then end by itself
    // with code 0.
    EXPECT_EQ(server.Process().Wait(), 0);
}
