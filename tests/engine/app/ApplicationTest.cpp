/*
 * Checks the application objects through which the game reaches its platform. The headless one
 * only records requests and reports the facts given in its options; the desktop one keeps a device
 * id in its data folder and hands URLs to an outside program. Tests that depend on the environment
 * or on stored files use scoped variables and temporary folders, so one test does not affect the
 * next.
 */
#include "engine/app/DesktopApplication.h"
#include "engine/app/HeadlessApplication.h"
#include "tests/common/ScopedEnvironment.h"
#include "tests/common/TempDirectory.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <thread>

using namespace Engine;
using testing::ElementsAre;

namespace {
using TestSupport::ScopedEnvironment;

// Without a deviceId the option stays empty and the application has to come up with an id itself.
ApplicationOptions InFolder(const std::filesystem::path& folder, std::optional<std::string> deviceId = {}) {
    ApplicationOptions options;
    options.dataDirectory = folder;
    options.deviceId = std::move(deviceId);
    return options;
}

// A file that cannot be opened reads as "", so a missing file shows up as a failed comparison.
std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file);
    return std::string(std::istreambuf_iterator<char>(in), {});
}
} // namespace

TEST(Applications, HeadlessRecordsURLsAndQuitAndTakesItsFactsFromTheOptions) {
    ApplicationOptions options = InFolder("/tmp/zintra-data", "device-7");
    options.version = "1.23";
    options.platform = RuntimePlatform::Android;
    options.operatingSystem = "TestOS 1";
    HeadlessApplication app(options);
    app.OpenURL("https://example.org/a b");
    app.Quit();
    EXPECT_THAT(app.OpenedURLs(), ElementsAre("https://example.org/a b"));
    EXPECT_TRUE(app.QuitRequested());
    EXPECT_EQ(app.Version(), "1.23");
    EXPECT_EQ(app.Platform(), RuntimePlatform::Android);
    EXPECT_EQ(app.DeviceUniqueIdentifier(), "device-7");
    EXPECT_EQ(app.PersistentDataPath(), "/tmp/zintra-data");
    EXPECT_EQ(app.OperatingSystem(), "TestOS 1");

    HeadlessApplication plain;
    EXPECT_FALSE(plain.QuitRequested());
    EXPECT_EQ(plain.DeviceUniqueIdentifier(), HeadlessApplication::DEFAULT_DEVICE_ID);
    EXPECT_THAT(plain.OperatingSystem(), testing::StartsWith("Linux "));
}

TEST(Applications, PlatformNamesReadBack) {
    for (auto platform : {RuntimePlatform::Desktop, RuntimePlatform::Android, RuntimePlatform::IOS}) {
        EXPECT_EQ(ParsePlatform(PlatformName(platform)), platform);
    }
    EXPECT_EQ(ParsePlatform("windows"), std::nullopt);
}

TEST(Applications, TheDataFolderFollowsXdgDataHomeElseHome) {
    struct Case {
        const char* xdgDataHome;
        const char* expected;
    };
    // Fixed for all cases, so that the fallback path is known. An empty or relative XDG_DATA_HOME
    // counts as unset.
    ScopedEnvironment home("HOME", "/home/player");
    for (const Case& c : {Case{"/data", "/data/zintra"}, Case{nullptr, "/home/player/.local/share/zintra"},
                          Case{"", "/home/player/.local/share/zintra"},
                          Case{"relative/dir", "/home/player/.local/share/zintra"}}) {
        // Lives for one pass of the loop; the application is created after it and so sees this
        // case's value.
        ScopedEnvironment xdg("XDG_DATA_HOME", c.xdgDataHome);
        EXPECT_EQ(HeadlessApplication().PersistentDataPath(), c.expected)
            << (c.xdgDataHome ? c.xdgDataHome : "unset");
    }
}

TEST(Applications, TheDesktopDeviceIdIsMadeOnceAndKeptInTheDataFolder) {
    TestSupport::TempDirectory folder;
    // Does not exist yet: asking for the id has to create the folder as well as the file.
    const auto data = folder.Path() / "data";
    const std::string id = DesktopApplication(InFolder(data)).DeviceUniqueIdentifier();
    EXPECT_EQ(id.size(), 32u);
    EXPECT_EQ(ReadFile(data / DesktopApplication::DEVICE_ID_FILE), id + "\n");
    // A second application on the same folder stands for a later start of the game; it must read
    // the stored id, not make a new one.
    DesktopApplication later(InFolder(data));
    EXPECT_EQ(later.DeviceUniqueIdentifier(), id);
    EXPECT_EQ(later.DeviceUniqueIdentifier(), id);

    TestSupport::TempDirectory other;
    EXPECT_NE(DesktopApplication(InFolder(other.Path())).DeviceUniqueIdentifier(), id);
    // This folder already holds an id, and the one from the options still wins.
    EXPECT_EQ(DesktopApplication(InFolder(data, "given")).DeviceUniqueIdentifier(), "given");
}

TEST(Applications, TheDesktopOpensAURLAsOneArgumentWithoutAShell) {
    TestSupport::TempDirectory folder;
    const auto opener = folder.Path() / DesktopApplication::URL_OPENER;
    const auto record = folder.Path() / "arguments";
    // Records how many arguments arrived and what they were, then marks that it finished.
    std::ofstream(opener) << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > '" << record.string()
                          << ".part'\nmv '" << record.string() << ".part' '" << record.string() << "'\n";
    chmod(opener.c_str(), 0755);
    // The script's folder comes first, so it is found in place of a real opener; the system
    // folders stay for the mv it calls.
    ScopedEnvironment path("PATH", (folder.Path().string() + ":/usr/bin:/bin").c_str());

    // A shell would split this at the space and the semicolon and run touch, which would leave the
    // file "injected" behind.
    const std::string url =
        "https://example.org/?q=a b;touch '" + (folder.Path() / "injected").string() + "'&x=$(id)";
    DesktopApplication(InFolder(folder.Path())).OpenURL(url);
    // The opener may still be running when OpenURL returns, so this waits up to 500 × 10 ms = 5 s.
    // The script renames its finished record into place, so a record that exists is complete.
    for (int i = 0; i < 500 && !std::filesystem::exists(record); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // The first line is the number of arguments: 1 means that the URL arrived whole.
    EXPECT_EQ(ReadFile(record), "1\n" + url + "\n");
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "injected"));
}
