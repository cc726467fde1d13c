/*
 * Runs the server program as a separate process and checks it from outside: its HTTP answers, the
 * owner's commands, its exit codes on signals, and the files it leaves behind. The servers get
 * temporary folders that hold their key files. A second process on the same folder must carry on
 * with the first one's key and players, while servers in two folders share a title through one
 * Redis server and a copied key. Login gets the tests their players, with the id and session
 * ticket that later calls use.
 */
#include "tests/common/TempDirectory.h"
#include "tests/server/support/RedisProcess.h"
#include "tests/server/support/ServerProcess.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <sys/stat.h>

using namespace ServerTestSupport;
using nlohmann::json;

namespace {

// With CreateAccount set, the same call makes the player the first time and finds it again later,
// so a repeated login can show whether players outlive a restart.
json Login(const HttpTestClient& client, const std::string& customId) {
    return client
        .Call("/Client/LoginWithCustomID",
              {{"TitleId", ServerProcess::TITLE_ID}, {"CustomId", customId}, {"CreateAccount", true}})
        .Json()["data"];
}

} // namespace

TEST(ZintraServerTest, MakesAPrivateKeyServesAndStopsCleanlyOnSigterm) {
    const TestSupport::TempDirectory folder;
    // Declared outside the block because it must outlive the first server; the block ends that
    // server's life before the second one opens the same database.
    std::string playFabId;
    {
        ServerProcess server(folder.Path(), {"--db", (folder.Path() / "title.sqlite3").string()});
        struct stat info {};
        ASSERT_EQ(stat(server.KeyFile().c_str(), &info), 0);
        // The mask drops the file type, which stat keeps in the same field, and leaves the
        // permissions: read and write for the owner, nothing for others.
        EXPECT_EQ(info.st_mode & 0777, 0600u);
        playFabId = Login(server.Client(), "ann")["PlayFabId"];
        // Stopped before the log is read, so that the exit code is known and no more lines can
        // follow.
        EXPECT_EQ(server.Process().Stop(SIGTERM), 0);
        std::ifstream log(server.LogFile());
        const std::string text((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
        EXPECT_NE(text.find("POST /Client/LoginWithCustomID 200"), std::string::npos)
            << "a line per request: " << text;
    }
    std::ifstream key(folder.Path() / "secret.key");
    std::string firstKey;
    key >> firstKey;
    // Starts on the folder as the first server left it. The key was read before this and is read
    // again afterwards, so a server that replaced it would be noticed.
    ServerProcess again(folder.Path(), {"--db", (folder.Path() / "title.sqlite3").string()});
    EXPECT_EQ(Login(again.Client(), "ann")["PlayFabId"], playFabId) << "the player is still there";
    std::ifstream sameKey(folder.Path() / "secret.key");
    std::string secondKey;
    sameKey >> secondKey;
    EXPECT_EQ(secondKey, firstKey) << "an existing key is kept";
    EXPECT_EQ(again.Process().Stop(SIGINT), 0);
}

TEST(ZintraServerTest, TheOwnersCommandsChangeTheRunningServer) {
    const TestSupport::TempDirectory folder;
    ServerProcess server(folder.Path(), {"--db", (folder.Path() / "title.sqlite3").string()});
    const std::vector<std::string> connection = {"--server", server.Base(), "--secret-key-file",
                                                 server.KeyFile().string()};
    // Takes the arguments by value so that it can append the server's address and key file, which
    // these commands need, after their own words.
    const auto run = [&](std::vector<std::string> arguments, std::string& output) {
        arguments.insert(arguments.end(), connection.begin(), connection.end());
        return ServerProcess::RunCommand(arguments, output);
    };
    std::string output;
    EXPECT_EQ(run({"title-data", "set", "VI", R"({"v":"1.23","u":"1"})"}, output), 0) << output;
    EXPECT_EQ(run({"title-data", "get", "VI"}, output), 0) << output;
    // The stored value is itself JSON text but stays a string: the output is an object whose `VI`
    // member holds that text, not a nested object.
    EXPECT_EQ(json::parse(output), json({{"VI", R"({"v":"1.23","u":"1"})"}}));
    EXPECT_EQ(run({"stats", "define", "LAPS", "--aggregation", "Sum"}, output), 0) << output;
    // Fails on the name alone, although this call gives no aggregation.
    EXPECT_NE(run({"stats", "define", "LAPS"}, output), 0) << "already defined";

    const std::string ann = Login(server.Client(), "ann")["PlayFabId"];
    EXPECT_EQ(run({"players", "rename", ann, "Annie"}, output), 0) << output;
    EXPECT_EQ(run({"players", "list"}, output), 0) << output;
    // The first line of the list is a JSON document of its own. Ann is the only player, so it must
    // be hers; without a newline, find gives npos and the whole output is parsed.
    const auto listed = json::parse(output.substr(0, output.find('\n')));
    EXPECT_EQ(listed["PlayFabId"], ann);
    EXPECT_EQ(listed["DisplayName"], "Annie");
    // The server refuses a name of one letter, and the command must pass that on both as a failing
    // exit code and as the error's name in its output.
    EXPECT_NE(run({"players", "rename", ann, "A"}, output), 0);
    EXPECT_NE(output.find("InvalidParams"), std::string::npos) << output;

    std::ofstream(folder.Path() / "wrong.key") << "not the key\n";
    // Calls RunCommand directly, because the lambda above would append the right key file.
    EXPECT_NE(ServerProcess::RunCommand({"title-data", "get", "--server", server.Base(), "--secret-key-file",
                                         (folder.Path() / "wrong.key").string()},
                                        output),
              0);
    EXPECT_NE(output.find("NotAuthorized"), std::string::npos) << output;
}

TEST(ZintraServerTest, EveryCommandExplainsItself) {
    // The first element spells out its type so that the compiler can deduce the type of the whole
    // list; the others can then be plain braces.
    for (const std::vector<std::string>& command : {std::vector<std::string>{"--help"},
                                                    {"serve", "--help"},
                                                    {"title-data", "set", "--help"},
                                                    {"title-data", "get", "--help"},
                                                    {"stats", "define", "--help"},
                                                    {"players", "list", "--help"},
                                                    {"players", "rename", "--help"}}) {
        std::string output;
        EXPECT_EQ(ServerProcess::RunCommand(command, output), 0) << command[0];
        EXPECT_NE(output.find("Usage"), std::string::npos) << command[0] << ": " << output;
    }
    std::string output;
    // A bad option value must end the program with a failure, and the message must name the
    // option.
    EXPECT_NE(ServerProcess::RunCommand({"serve", "--title-id", "X", "--listen", "nowhere"}, output), 0);
    EXPECT_NE(output.find("--listen"), std::string::npos) << output;
}

TEST(ZintraServerTest, ServersOnOneRedisServeOneTitleTogether) {
    const auto redis = RedisProcess::Start();
    if (!redis) {
        GTEST_SKIP() << "redis-server is not installed";
    }
    const TestSupport::TempDirectory folderA;
    ServerProcess a(folderA.Path(), {"--redis", redis->Url()});
    // The second server shares the first one's key, as servers of one title do.
    const TestSupport::TempDirectory folderB;
    // Copied after the first server has made its key and before the second one starts, which then
    // keeps the key it finds. With a key of its own, the second server would not be one title with
    // the first.
    std::filesystem::copy_file(a.KeyFile(), folderB.Path() / "secret.key");
    ServerProcess b(folderB.Path(), {"--redis", redis->Url()});

    const auto ann = Login(a.Client(), "ann");
    const std::string ticket = ann["SessionTicket"];
    const auto renamed =
        b.Client().Call("/Client/UpdateUserTitleDisplayName", {{"DisplayName", "Shared"}}, ticket);
    EXPECT_EQ(renamed.status, 200) << "a ticket from one server works on the other: " << renamed.body;
    const std::string bobTicket = Login(b.Client(), "bob")["SessionTicket"];
    // Ann took the name `Shared` through server b, and bob asks server a for `SHARED`. The refusal
    // shows both that names are shared between servers and that they are compared without regard
    // to case.
    EXPECT_EQ(a.Client()
                  .Call("/Client/UpdateUserTitleDisplayName", {{"DisplayName", "SHARED"}}, bobTicket)
                  .Json()["error"],
              "NameNotAvailable");
    // The extra pair of braces around the name and value makes `stats` an array with one object in
    // it.
    const json post = {
        {"FunctionName", "updateStats"},
        {"FunctionParameter", {{"inputValue", {{"id", 1}, {"stats", {{{"Name", "PI"}, {"Value", 77}}}}}}}}};
    EXPECT_EQ(a.Client().Call("/Client/ExecuteCloudScript", post, ticket).status, 200);
    // Read on the other server than the score was posted to, and by another player. The row must
    // join the 77 that went through a with the name that was set through b.
    const auto board =
        b.Client()
            .Call("/Client/GetLeaderboard", {{"StatisticName", "PI"}, {"StartPosition", 0}}, bobTicket)
            .Json();
    EXPECT_EQ(board["data"]["Leaderboard"][0]["StatValue"], 77);
    EXPECT_EQ(board["data"]["Leaderboard"][0]["DisplayName"], "Shared");
}

// One program for a classroom: the game's page and the API on one address.
TEST(ZintraServerTest, ServesTheWebPageNextToTheApi) {
    // The page gets a folder of its own below the one that holds the database and the key.
    const TestSupport::TempDirectory folder;
    std::filesystem::create_directories(folder.Path() / "page");
    std::ofstream(folder.Path() / "page" / "index.html") << "<!doctype html><title>Zintra</title>";
    ServerProcess server(folder.Path(), {"--db", (folder.Path() / "title.sqlite3").string(), "--web",
                                         (folder.Path() / "page").string()});
    const HttpAnswer page = server.Client().Send("GET", "/");
    EXPECT_EQ(page.status, 200);
    EXPECT_EQ(page.headers.at("Content-Type"), "text/html; charset=utf-8");
    EXPECT_EQ(page.body, "<!doctype html><title>Zintra</title>");
    const HttpAnswer head = server.Client().Send("HEAD", "/index.html");
    EXPECT_EQ(head.status, 200);
    // HEAD must announce the length that GET sends, while sending no body itself.
    EXPECT_EQ(head.headers.at("Content-Length"), std::to_string(page.body.size()));
    EXPECT_TRUE(head.body.empty());
    // The database lies one level above the page's folder, so its name must lead to no file.
    EXPECT_EQ(server.Client().Send("GET", "/title.sqlite3").status, 404);
    // The page learns which title to log in to from the server that served it.
    const HttpAnswer title = server.Client().Send("GET", "/title.json");
    EXPECT_EQ(title.headers.at("Content-Type"), "application/json");
    // Compared as text, so the spacing counts as well as the content.
    EXPECT_EQ(title.body, std::string(R"({"TitleId":")") + ServerProcess::TITLE_ID + R"("})");
    EXPECT_FALSE(Login(server.Client(), "web-player").empty()) << "the API answers beside the page";
}
