// Two players, each with their own data folder and device, on one zintra-server on loopback through
// the real game program: they race and see each other on the world board; they befriend each other
// by friend code.

#include "tests/common/GameProcess.h"
#include "tests/common/ServerProcess.h"
#include "tests/common/TempDirectory.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <map>
#include <sstream>

namespace {

using nlohmann::json;
using TestSupport::GameProcess;

// The scripts are found relative to the parent of the test asset folder, not to the directory the
// test is run from.
const std::filesystem::path SCRIPTS =
    std::filesystem::path(ZINTRA_TEST_ASSETS).parent_path() / "tests/e2e/two-players";

// Runs the game program once per launch and reads what it prints as JSON lines. gtest builds a new
// fixture for each test, so each test starts with its own server and an empty work folder. Within
// a test both outlive the single launches, and that is how one player's results reach the other
// and how a player's data is found again at the next launch.
class TwoPlayersOnOneServerTest : public ::testing::Test {
protected:
    // The script of that name with each placeholder (PACE, CODE) filled in, copied next to the players.
    std::filesystem::path Script(const std::string& name,
                                 const std::map<std::string, std::string>& fill = {}) {
        std::ifstream in(SCRIPTS / name);
        std::stringstream text;
        text << in.rdbuf();
        std::string script = text.str();
        for (const auto& [placeholder, value] : fill) {
            // The search starts from the beginning after each replacement, so a value must not
            // contain its own placeholder or the loop would not end. Filling PACE with 0.3 is
            // fine.
            for (auto at = script.find(placeholder); at != std::string::npos; at = script.find(placeholder)) {
                script.replace(at, placeholder.size(), value);
            }
        }
        const std::filesystem::path copy = work.Path() / name;
        // The temporary stream is closed at the end of this statement, so the whole script is on
        // disk before a game process opens it. A second call with the same name overwrites the
        // copy, so a script is launched before it is filled in anew.
        std::ofstream(copy) << script;
        return copy;
    }
    // What one launch of a player printed, in order.
    std::vector<json> Launch(const std::string& player, const std::filesystem::path& script,
                             const std::string& screen = "1080x1920") {
        // Folder and device id both come from the player's name. Launching "ann" twice therefore
        // continues with the same data and device, while "bob" shares neither with her.
        const std::filesystem::path folder = work.Path() / player;
        std::filesystem::create_directories(folder);
        const GameProcess::Run run = GameProcess::Play(
            folder, {"--script", script.string(), "--data-dir", (folder / "data").string(), "--device-id",
                     player + "-device", "--backend", server.BaseAddress(), "--title-id",
                     TestSupport::ServerProcess::TITLE_ID, "--screen", screen, "--seed", "7"});
        // EXPECT, because gtest's ASSERT macros cannot be used in a function that returns a value.
        // After a failed run the caller still gets the lines that were printed.
        EXPECT_EQ(run.exitCode, 0) << player << "\n" << run.errors;
        std::vector<json> printed;
        for (const std::string& line : run.lines) {
            // With exceptions turned off, a line that is not JSON gives a discarded value, which
            // is not an object and is dropped like numbers or arrays. Callers can therefore rely
            // on getting objects only.
            json value = json::parse(line, nullptr, false);
            if (value.is_object()) {
                printed.push_back(std::move(value));
            }
        }
        return printed;
    }
    // The boards printed by one launch of a player, in order.
    std::vector<json> Play(const std::string& player, const std::filesystem::path& script,
                           const std::string& screen = "1080x1920") {
        std::vector<json> boards;
        for (const json& printed : Launch(player, script, screen)) {
            // The key has to be checked first: operator[] on a const json must not be used with a
            // key that is absent.
            if (printed.contains("scores")) {
                boards.push_back(printed["scores"]);
            }
        }
        return boards;
    }
    // A row without the key gives an empty string, so the result has one entry per row and
    // positions in different columns of a board match.
    static std::vector<std::string> Column(const json& board, const char* key) {
        std::vector<std::string> values;
        for (const json& row : board["rows"]) {
            values.push_back(row.value(key, ""));
        }
        return values;
    }
    // Expects two digits of minutes, one separator and then seconds with a fraction: "01:05.50"
    // gives 1 * 60 + 5.5 = 65.5.
    static double Seconds(const std::string& clock) {
        return std::stoi(clock.substr(0, 2)) * 60.0 + std::stod(clock.substr(3));
    }

    TestSupport::ServerProcess server;
    TestSupport::TempDirectory work;
};

TEST_F(TwoPlayersOnOneServerTest, EachPlayerSeesTheOtherOnTheWorldBoardInOrderAndOnlyThemselvesAmongFriends) {
    // PACE is the typing pace filled into the script. Ann gets 0.3 and Bob later 0.2, the faster
    // one, which fixes the order the boards must show.
    const auto ann = Play("ann", Script("race-and-look.script", {{"PACE", "0.3"}}));
    ASSERT_EQ(ann.size(), 2u);
    EXPECT_EQ(ann[0]["panel"], "TopScoresPanelFriends");
    EXPECT_EQ(ann[0]["tab"], "25");
    EXPECT_EQ(Column(ann[0], "name"), std::vector<std::string>{"YOU!"});
    EXPECT_EQ(ann[1]["panel"], "TopScoresPanelWorld");
    EXPECT_EQ(Column(ann[1], "rank"), std::vector<std::string>{"1"});
    EXPECT_EQ(Column(ann[1], "name"), std::vector<std::string>{"YOU!"});
    // Kept as the text shown, so that the later checks also prove that Bob's board and Ann's
    // refreshed board write her time exactly as her first launch did.
    const std::string annTime = ann[1]["rows"][0]["score"];

    // Bob types faster, so he goes first; he sees Ann below him as soon as his boards come down.
    const auto bob = Play("bob", Script("race-and-look.script", {{"PACE", "0.2"}}));
    ASSERT_EQ(bob.size(), 2u);
    EXPECT_EQ(Column(bob[0], "name"), std::vector<std::string>{"YOU!"}) << "Ann is not Bob's friend";
    EXPECT_EQ(Column(bob[1], "rank"), (std::vector<std::string>{"1", "2"}));
    // The player's own row reads "YOU!" and the other player's "Quib-", so the names alone tell
    // who stands where.
    EXPECT_EQ(Column(bob[1], "name"), (std::vector<std::string>{"YOU!", "Quib-"}));
    const std::string bobTime = bob[1]["rows"][0]["score"];
    EXPECT_EQ(bob[1]["rows"][1]["score"], annTime);
    // Compared as seconds to prove that rank 1 went to the shorter time, not just to the player
    // who looks at the board.
    EXPECT_LT(Seconds(bobTime), Seconds(annTime));

    // Ann's next launch: the refresh button brings Bob onto her world board, above her.
    const auto again = Play("ann", Script("refresh-and-look.script"));
    ASSERT_EQ(again.size(), 3u);
    EXPECT_EQ(again[0]["panel"], "TopScoresPanelWorld");
    EXPECT_EQ(Column(again[0], "rank"), (std::vector<std::string>{"1", "2"}));
    EXPECT_EQ(Column(again[0], "name"), (std::vector<std::string>{"Quib-", "YOU!"}));
    EXPECT_EQ(Column(again[0], "score"), (std::vector<std::string>{bobTime, annTime}));
    // The refresh must not bring Bob in here: he is on the world board but is not her friend.
    EXPECT_EQ(Column(again[1], "name"), std::vector<std::string>{"YOU!"});
    EXPECT_EQ(again[2]["panel"], "TopScoresPanel");
    EXPECT_EQ(Column(again[2], "rank"), std::vector<std::string>{"1"})
        << "the personal board lists the local record";
    EXPECT_EQ(Column(again[2], "score"), std::vector<std::string>{annTime});
}

// The lines one launch printed of a kind ("friends", "scores"), and the texts it printed by name.
std::vector<json> Printed(const std::vector<json>& lines, const char* kind) {
    std::vector<json> found;
    for (const json& line : lines) {
        if (line.contains(kind)) {
            found.push_back(line[kind]);
        }
    }
    return found;
}
// Needs lines that are objects, as Launch returns them, because value() throws on other kinds of
// JSON. A line without a name reads as "" and so does not match the names asked for here.
std::vector<std::string> Texts(const std::vector<json>& lines, const std::string& name) {
    std::vector<std::string> texts;
    for (const json& line : lines) {
        if (line.value("name", "") == name) {
            texts.push_back(line.value("text", ""));
        }
    }
    return texts;
}
// Rows of a friend list are plain strings, unlike the rows of a board, which are objects read
// through Column.
std::vector<std::string> Rows(const json& friends) {
    return friends["rows"].get<std::vector<std::string>>();
}

TEST_F(TwoPlayersOnOneServerTest,
       AFriendAddedByCodeEarnsTheRewardOnceAndTheFriendshipRunsOneWayUntilReturned) {
    // Bee goes first for two reasons: Ada's script needs his code, and his race has to be on the
    // server before her friends board can show his time.
    const auto bee = Launch("bee", Script("friends-race.script"));
    const std::vector<std::string> beeCodes = Texts(bee, "PlayersFriendCode");
    // ASSERT, because the next line reads the first element, which an empty vector does not have.
    ASSERT_EQ(beeCodes.size(), 1u);
    const std::string beeCode = beeCodes[0];
    ASSERT_EQ(beeCode.size(), 16u) << "written at login, before the list is opened";

    // Ada adds Bee from the friends board: the reward, the message, Bee on her list, her board, his profile.
    const auto ada = Launch("ada", Script("friends-add.script", {{"CODE", beeCode}}));
    // at(0) throws when no code was printed, which gtest reports as a failure of this test.
    const std::string adaCode = Texts(ada, "PlayersFriendCode").at(0);
    const auto adaLists = Printed(ada, "friends");
    ASSERT_EQ(adaLists.size(), 2u);
    EXPECT_EQ(Rows(adaLists[0]), std::vector<std::string>{"+ Add A Friend"});
    EXPECT_EQ(adaLists[0]["code"], adaCode);
    EXPECT_EQ(Texts(ada, "RewardPointsText"), std::vector<std::string>{"250 Quib Points"});
    EXPECT_EQ(Texts(ada, "QuibPointsText"), std::vector<std::string>{"250"});
    EXPECT_EQ(
        Texts(ada, "MessageText"),
        std::vector<std::string>{"Note: It may take a moment to update your Friend List and Leaderboards."});
    // The friend goes above the add row, which stays last. The row shows Bee by the same code that
    // was typed in.
    EXPECT_EQ(Rows(adaLists[1]), (std::vector<std::string>{beeCode, "+ Add A Friend"}));
    const auto adaBoards = Printed(ada, "scores");
    ASSERT_EQ(adaBoards.size(), 1u);
    EXPECT_EQ(adaBoards[0]["panel"], "TopScoresPanelFriends");
    // Ada has not raced yet, so her own row comes after Bee's with "No Entry" in place of a rank.
    EXPECT_EQ(Column(adaBoards[0], "rank"), (std::vector<std::string>{"1", "No Entry"}));
    EXPECT_EQ(Column(adaBoards[0], "name"), (std::vector<std::string>{"Quib-", "YOU!"}));
    EXPECT_EQ(Texts(ada, "FriendCodeText"), std::vector<std::string>{beeCode}) << "the board's row opens Bee";
    EXPECT_EQ(Texts(ada, "AddRemoveButtonText"), std::vector<std::string>{"Remove Friend"});

    // Friendship runs one way: Bee's list is empty until he adds Ada himself.
    const auto beeLists =
        Printed(Launch("bee", Script("friends-list-then-add.script", {{"CODE", adaCode}})), "friends");
    ASSERT_EQ(beeLists.size(), 2u);
    EXPECT_EQ(Rows(beeLists[0]), std::vector<std::string>{"+ Add A Friend"});
    EXPECT_EQ(Rows(beeLists[1]), (std::vector<std::string>{adaCode, "+ Add A Friend"}));

    // Two taps remove Bee from Ada's list and board; added again, he earns her nothing more.
    const auto again = Launch("ada", Script("friends-remove-and-add-again.script", {{"CODE", beeCode}}));
    const auto boards = Printed(again, "scores");
    ASSERT_EQ(boards.size(), 2u);
    EXPECT_EQ(Column(boards[0], "name"), (std::vector<std::string>{"Quib-", "YOU!"}));
    EXPECT_EQ(Column(boards[1], "name"), std::vector<std::string>{""}) << "only the board's empty line";
    // The first tap only changes the button's text to ask for confirmation; the friend is removed
    // by the second.
    EXPECT_EQ(Texts(again, "AddRemoveButtonText"),
              (std::vector<std::string>{"Remove Friend", "Confirm Removal"}));
    const auto lists = Printed(again, "friends");
    ASSERT_EQ(lists.size(), 1u);
    // This list was printed while Bee was off it, so the removal reached the friend list as well
    // as the board.
    EXPECT_EQ(Rows(lists[0]), std::vector<std::string>{"+ Add A Friend"});
    EXPECT_EQ(
        Texts(again, "MessageText"),
        std::vector<std::string>{"Note: It may take a moment to update your Friend List and Leaderboards."});
    // Still 250 and not 500: adding the same friend a second time pays nothing.
    EXPECT_EQ(Texts(again, "QuibPointsText"), std::vector<std::string>{"250"});
    const auto panels = Printed(again, "panels");
    // The launch prints its open panels once, as an array, hence the two indexes below.
    ASSERT_EQ(panels.size(), 1u);
    EXPECT_EQ(panels[0][0]["name"], "MessageBoxPanel") << "no reward panel over the message";
}

} // namespace
