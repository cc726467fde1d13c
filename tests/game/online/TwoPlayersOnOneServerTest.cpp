// Two players, each with their own data folder and device, race on one zintra-server on loopback
// through the real game program, and then see each other on the world board.

#include "tests/common/GameProcess.h"
#include "tests/common/ServerProcess.h"
#include "tests/common/TempDirectory.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>

namespace {

using nlohmann::json;
using TestSupport::GameProcess;

const std::filesystem::path SCRIPTS =
    std::filesystem::path(ZINTRA_TEST_ASSETS).parent_path() / "tests/e2e/two-players";

class TwoPlayersOnOneServerTest : public ::testing::Test {
protected:
    // The script of that name with PACE (seconds between digits) filled in, copied next to the player.
    std::filesystem::path Script(const std::string& name, const std::string& pace = "") {
        std::ifstream in(SCRIPTS / name);
        std::stringstream text;
        text << in.rdbuf();
        std::string script = text.str();
        if (auto at = script.find("PACE"); at != std::string::npos) {
            script.replace(at, 4, pace);
        }
        const std::filesystem::path copy = work.Path() / name;
        std::ofstream(copy) << script;
        return copy;
    }
    // The boards printed by one launch of a player, in order.
    std::vector<json> Play(const std::string& player, const std::filesystem::path& script,
                           const std::string& screen = "1080x1920") {
        const std::filesystem::path folder = work.Path() / player;
        std::filesystem::create_directories(folder);
        const GameProcess::Run run = GameProcess::Play(
            folder, {"--script", script.string(), "--data-dir", (folder / "data").string(), "--device-id",
                     player + "-device", "--backend", server.BaseAddress(), "--title-id",
                     TestSupport::ServerProcess::TITLE_ID, "--screen", screen, "--seed", "7"});
        EXPECT_EQ(run.exitCode, 0) << player << "\n" << run.errors;
        std::vector<json> boards;
        for (const std::string& line : run.lines) {
            json printed = json::parse(line, nullptr, false);
            if (printed.is_object() && printed.contains("scores")) {
                boards.push_back(printed["scores"]);
            }
        }
        return boards;
    }
    static std::vector<std::string> Column(const json& board, const char* key) {
        std::vector<std::string> values;
        for (const json& row : board["rows"]) {
            values.push_back(row.value(key, ""));
        }
        return values;
    }
    static double Seconds(const std::string& clock) {
        return std::stoi(clock.substr(0, 2)) * 60.0 + std::stod(clock.substr(3));
    }

    TestSupport::ServerProcess server;
    TestSupport::TempDirectory work;
};

TEST_F(TwoPlayersOnOneServerTest, EachPlayerSeesTheOtherOnTheWorldBoardInOrderAndOnlyThemselvesAmongFriends) {
    const auto ann = Play("ann", Script("race-and-look.script", "0.3"));
    ASSERT_EQ(ann.size(), 2u);
    EXPECT_EQ(ann[0]["panel"], "TopScoresPanelFriends");
    EXPECT_EQ(ann[0]["tab"], "25");
    EXPECT_EQ(Column(ann[0], "name"), std::vector<std::string>{"YOU!"});
    EXPECT_EQ(ann[1]["panel"], "TopScoresPanelWorld");
    EXPECT_EQ(Column(ann[1], "rank"), std::vector<std::string>{"1"});
    EXPECT_EQ(Column(ann[1], "name"), std::vector<std::string>{"YOU!"});
    const std::string annTime = ann[1]["rows"][0]["score"];

    // Bob types faster, so he goes first; he sees Ann below him as soon as his boards come down.
    const auto bob = Play("bob", Script("race-and-look.script", "0.2"));
    ASSERT_EQ(bob.size(), 2u);
    EXPECT_EQ(Column(bob[0], "name"), std::vector<std::string>{"YOU!"}) << "Ann is not Bob's friend";
    EXPECT_EQ(Column(bob[1], "rank"), (std::vector<std::string>{"1", "2"}));
    EXPECT_EQ(Column(bob[1], "name"), (std::vector<std::string>{"YOU!", "Quib-"}));
    const std::string bobTime = bob[1]["rows"][0]["score"];
    EXPECT_EQ(bob[1]["rows"][1]["score"], annTime);
    EXPECT_LT(Seconds(bobTime), Seconds(annTime));

    // Ann's next launch: the refresh button brings Bob onto her world board, above her.
    const auto again = Play("ann", Script("refresh-and-look.script"));
    ASSERT_EQ(again.size(), 3u);
    EXPECT_EQ(again[0]["panel"], "TopScoresPanelWorld");
    EXPECT_EQ(Column(again[0], "rank"), (std::vector<std::string>{"1", "2"}));
    EXPECT_EQ(Column(again[0], "name"), (std::vector<std::string>{"Quib-", "YOU!"}));
    EXPECT_EQ(Column(again[0], "score"), (std::vector<std::string>{bobTime, annTime}));
    EXPECT_EQ(Column(again[1], "name"), std::vector<std::string>{"YOU!"});
    EXPECT_EQ(again[2]["panel"], "TopScoresPanel");
    EXPECT_EQ(Column(again[2], "rank"), std::vector<std::string>{"1"})
        << "the personal board lists the local record";
    EXPECT_EQ(Column(again[2], "score"), std::vector<std::string>{annTime});
}

} // namespace
