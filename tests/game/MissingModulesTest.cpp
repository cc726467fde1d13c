// The game's program without its modules beside it (a broken install): it says why, then plays
// silently and offline, as on a machine without a sound device or a network.
#include "tests/common/GameProcess.h"
#include "tests/common/TempDirectory.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>

namespace {

using TestSupport::GameProcess;

// Nothing listens on the discard port: offline either way.
GameProcess::Run PlayAFewFrames(const std::string& program, const std::filesystem::path& folder) {
    const std::filesystem::path script = folder / "play.script";
    // The stream is a temporary, closed at the end of this statement, so the script is complete on
    // disk before the game starts. Its two print commands give the two output lines that the test
    // without modules parses.
    std::ofstream(script)
        << "frames 3\nwait 1\nsettle\nprint backend\ntap MainMenuButton\nwait 1\nprint sounds\n";
    return GameProcess::Play(program, folder,
                             {"--script", script.string(), "--data-dir", (folder / "data").string(),
                              "--backend", "http://127.0.0.1:9"});
}

TEST(MissingModulesTest, BesideItsModulesTheGameLoadsThemWithoutAWord) {
    TestSupport::TempDirectory work;
    const GameProcess::Run run = PlayAFewFrames(GameProcess::Program(), work.Path());
    EXPECT_EQ(run.exitCode, 0) << run.errors;
    // Searches for the bare word, so a message about either module fails the test whatever its
    // wording.
    EXPECT_EQ(run.errors.find("module"), std::string::npos) << run.errors;
}

TEST(MissingModulesTest, WithoutItsModulesTheGameSaysWhyAndPlaysSilentlyAndOffline) {
    TestSupport::TempDirectory work;
    // Only the program is copied into the fresh folder. The modules are looked for beside the
    // running program, so the expected messages name paths in this folder.
    const std::filesystem::path program = work.Path() / "zintra";
    std::filesystem::copy_file(GameProcess::Program(), program);
    const GameProcess::Run run = PlayAFewFrames(program.string(), work.Path());
    EXPECT_EQ(run.exitCode, 0) << run.errors;
    EXPECT_NE(run.errors.find("cannot load the sound module " + (work.Path() / "zintra-sound.so").string()),
              std::string::npos)
        << run.errors;
    EXPECT_NE(run.errors.find("cannot load the network module " + (work.Path() / "zintra-http.so").string()),
              std::string::npos)
        << run.errors;
    // Stops here if a line is missing, since the checks below index both: the backend state first,
    // then the sounds.
    ASSERT_EQ(run.lines.size(), 2u) << run.errors;
    EXPECT_EQ(nlohmann::json::parse(run.lines[0])["backend"]["loggedIn"], false);
    const nlohmann::json sounds = nlohmann::json::parse(run.lines[1])["sounds"];
    // The sound setting stays on; a missing module must not switch it off.
    EXPECT_EQ(sounds["on"], true);
    EXPECT_FALSE(sounds["played"].empty()) << "the history goes on without a mixer";
}

} // namespace
