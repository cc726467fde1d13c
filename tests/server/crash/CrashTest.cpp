/*
 * Kills the server, or the Redis behind it, while writes are under way and checks that every write
 * answered with success can still be read. Four threads post values, title data and friends over
 * HTTP while the test thread waits a random moment and kills the process. Each round starts the
 * writers, kills, joins the writers, waits for service and checks. What was acknowledged is read
 * only after the join, so those records need no lock.
 */
#include "tests/common/TempDirectory.h"
#include "tests/server/support/RedisProcess.h"
#include "tests/server/support/ServerProcess.h"

#include <gtest/gtest.h>

#include <atomic>
#include <csignal>
#include <fstream>
#include <mutex>
#include <random>
#include <thread>

using namespace ServerTestSupport;
using nlohmann::json;

namespace {

constexpr int KILLS = 50;
constexpr int WRITERS = 4;

std::string ReadKey(const std::filesystem::path& file) {
    std::string key;
    std::ifstream(file) >> key;
    return key;
}

// Players that keep writing while the server or its storage is killed, each remembering what it was
// told was written: its highest posted value, the title data keys it set, the friends it added.
class Writers {
public:
    // Logs in twelve players: 0 to 3 write, 4 to 11 are only there to be added as friends. Each
    // pair holds the PlayFabId first and the session ticket second. The vectors are filled here
    // and not resized later, so the references the threads take into acked_ stay valid.
    Writers(unsigned short port, std::string secretKey) : port_(port), secretKey_(std::move(secretKey)) {
        const HttpTestClient client(port_);
        for (int i = 0; i < WRITERS + 8; ++i) {
            const auto data = client
                                  .Call("/Client/LoginWithCustomID", {{"TitleId", ServerProcess::TITLE_ID},
                                                                      {"CustomId", "w" + std::to_string(i)},
                                                                      {"CreateAccount", true}})
                                  .Json()["data"];
            players_.push_back({data["PlayFabId"], data["SessionTicket"]});
        }
        acked_.resize(WRITERS);
    }

    // Needed after a server restart, as the new process may listen on another port. The threads
    // read the port afresh for each write.
    void SetPort(unsigned short port) { port_ = port; }

    // Writes from WRITERS threads until Stop.
    void Start() {
        // Must be set before the threads exist, or a quick one would see false and return without
        // writing.
        running_ = true;
        for (int i = 0; i < WRITERS; ++i) {
            threads_.emplace_back([this, i] { Write(i); });
        }
    }

    // The flag is looked at between calls, so a call under way first gets its answer or fails.
    // Once join has returned, acked_ can be read from the test thread.
    void Stop() {
        running_ = false;
        for (auto& thread : threads_) {
            thread.join();
        }
        threads_.clear();
    }

    // Every write that was answered with success is there.
    void Check(const HttpTestClient& client) const {
        const auto titleData =
            client.Call("/Admin/GetTitleData", json::object(), "", secretKey_).Json()["data"]["Data"];
        for (int i = 0; i < WRITERS; ++i) {
            const Acked& acked = acked_[static_cast<std::size_t>(i)];
            const auto statistics = client
                                        .Call("/Client/GetPlayerStatistics", json::object(),
                                              players_[static_cast<std::size_t>(i)].second)
                                        .Json();
            // Stays -1 when nothing is stored, which equals the starting value of highest, so a
            // writer without an acknowledged post passes.
            int stored = -1;
            for (const auto& statistic : statistics["data"]["Statistics"]) {
                stored = statistic["Value"];
            }
            // Not equality: a post whose answer was lost in the kill may have been stored all the
            // same, leaving a higher value than the acknowledged one.
            EXPECT_GE(stored, acked.highest) << "writer " << i;
            for (const auto& key : acked.keys) {
                // Each title data value is its own key, so this finds a missing entry, read as
                // empty, as well as a mixed-up one.
                EXPECT_EQ(titleData.value(key, ""), key) << "title data " << key;
            }
            const auto friends = client
                                     .Call("/Client/GetFriendsList", json::object(),
                                           players_[static_cast<std::size_t>(i)].second)
                                     .Json();
            std::set<std::string> listed;
            for (const auto& entry : friends["data"]["Friends"]) {
                listed.insert(entry["FriendPlayFabId"].get<std::string>());
            }
            for (const auto& id : acked.friends) {
                EXPECT_TRUE(listed.contains(id)) << "writer " << i << " friend " << id;
            }
        }
    }

    [[nodiscard]] long AckedWrites() const {
        long count = 0;
        for (const auto& acked : acked_) {
            count += acked.count;
        }
        return count;
    }

private:
    // What one writer was told is stored. While the threads run, only the writer's own thread
    // touches its entry.
    struct Acked {
        int highest = -1;
        std::vector<std::string> keys;
        std::set<std::string> friends;
        long count = 0;
    };

    // Takes numbers from a counter shared by all writers, so no two writes use the same n, and n %
    // 3 picks the kind. For example, 6 posts the value 6 to PI, 7 sets title data k7, and 8 adds
    // player 4 + 8 % 8 = 4 as a friend.
    void Write(int writer) {
        Acked& acked = acked_[static_cast<std::size_t>(writer)];
        const std::string ticket = players_[static_cast<std::size_t>(writer)].second;
        while (running_) {
            const HttpTestClient client(port_);
            const int n = next_++;
            try {
                HttpAnswer answer;
                std::string key;
                std::string friendId;
                switch (n % 3) {
                case 0:
                    answer = client.Call(
                        "/Client/ExecuteCloudScript",
                        {{"FunctionName", "updateStats"},
                         {"FunctionParameter",
                          {{"inputValue", {{"id", n}, {"stats", {{{"Name", "PI"}, {"Value", n}}}}}}}}},
                        ticket);
                    break;
                case 1:
                    key = "k" + std::to_string(n);
                    answer =
                        client.Call("/Admin/SetTitleData", {{"Key", key}, {"Value", key}}, "", secretKey_);
                    break;
                default:
                    friendId = players_[static_cast<std::size_t>(WRITERS + n % 8)].first;
                    answer = client.Call("/Client/AddFriend", {{"FriendPlayFabId", friendId}}, ticket);
                    break;
                }
                const auto body = answer.Json();
                // A failed script can come inside an answer with status and code 200, as
                // data.Error, so all three are looked at before the write counts as acknowledged.
                if (answer.status != 200 || body.value("code", 0) != 200 || body["data"].contains("Error")) {
                    // With eight friends to choose from, repeats are common. This answer also says
                    // that the friendship is stored, perhaps by a call whose own answer was lost,
                    // so it is remembered but not counted.
                    if (body.value("error", "") == "UsersAlreadyFriends") {
                        acked.friends.insert(friendId);
                    }
                    continue;
                }
                ++acked.count;
                if (n % 3 == 0) {
                    acked.highest = std::max(acked.highest, n);
                } else if (n % 3 == 1) {
                    acked.keys.push_back(key);
                } else {
                    acked.friends.insert(friendId);
                }
            } catch (const std::exception&) {
                // The server went away mid-call: nothing was promised.
            }
        }
    }

    // The atomics are what the test thread and the writers, or the writers among themselves, share
    // while running.
    std::atomic<unsigned short> port_;
    std::string secretKey_;
    std::vector<std::pair<std::string, std::string>> players_;
    std::vector<Acked> acked_;
    std::vector<std::thread> threads_;
    std::atomic<bool> running_ = false;
    std::atomic<int> next_ = 0;
};

// Retries reads until the storage is back (a restarted Redis, a pool of dead connections).
void WaitUntilServing(const HttpTestClient& client, const std::string& secretKey) {
    for (int attempt = 0; attempt < 500; ++attempt) {
        try {
            // Two successful reads in a row are needed to leave; a failed call or an exception
            // leads to another try after 10 ms.
            if (client.Call("/Admin/GetTitleData", json::object(), "", secretKey).status == 200 &&
                client.Call("/Admin/GetTitleData", json::object(), "", secretKey).status == 200) {
                return;
            }
        } catch (const std::exception&) {
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // FAIL returns from this helper only. The calling test goes on to Check and stops at its
    // HasFailure test.
    FAIL() << "the server did not come back";
}

} // namespace

TEST(CrashTest, AServerKilledDuringWritesKeepsEveryAnsweredWrite) {
    const TestSupport::TempDirectory folder;
    const std::vector<std::string> storage = {"--db", (folder.Path() / "title.sqlite3").string()};
    auto server = std::make_unique<ServerProcess>(folder.Path(), storage);
    const std::string key = ReadKey(server->KeyFile());
    Writers writers(server->Port(), key);
    // The fixed seed repeats the same waits in each run, though the interleaving of the threads
    // still varies.
    std::mt19937 random(2026);
    for (int kill = 0; kill < KILLS; ++kill) {
        writers.Start();
        // Between 20 and 169 ms, so the kill falls at different points of the writing.
        std::this_thread::sleep_for(std::chrono::milliseconds(20 + random() % 150));
        (void)server->Process().Stop(SIGKILL);
        // Joined after the kill, not before, so that the writers are still at work when it
        // strikes.
        writers.Stop();
        // The same folder and database file are given again, so the new process has to serve what
        // the killed one left behind.
        server = std::make_unique<ServerProcess>(folder.Path(), storage);
        writers.SetPort(server->Port());
        writers.Check(server->Client());
        if (HasFailure()) {
            FAIL() << "after kill " << kill;
        }
    }
    EXPECT_GT(writers.AckedWrites(), KILLS) << "writes were answered between the kills";
}

TEST(CrashTest, RedisKilledDuringWritesKeepsEveryAnsweredWrite) {
    const auto redis = RedisProcess::Start();
    if (!redis) {
        GTEST_SKIP() << "redis-server is not installed";
    }
    const TestSupport::TempDirectory folder;
    ServerProcess server(folder.Path(), {"--redis", redis->Url()});
    const std::string key = ReadKey(server.KeyFile());
    Writers writers(server.Port(), key);
    std::mt19937 random(2027);
    for (int kill = 0; kill < KILLS; ++kill) {
        writers.Start();
        std::this_thread::sleep_for(std::chrono::milliseconds(20 + random() % 150));
        // Here the server process lives on and keeps its port, so the writers need no SetPort, but
        // its connections to Redis have to recover.
        redis->KillAndRestart();
        writers.Stop();
        WaitUntilServing(server.Client(), key);
        writers.Check(server.Client());
        if (HasFailure()) {
            FAIL() << "after kill " << kill;
        }
    }
    EXPECT_GT(writers.AckedWrites(), KILLS);
    EXPECT_TRUE(server.Process().Running()) << "the server outlives its storage's crashes";
}
