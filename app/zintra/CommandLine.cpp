/*
 * Parses the game's flags with CLI11, then makes the conversions and checks that need the whole
 * command line. Plain values go straight into the options. Sizes, the platform, the data folder
 * and the device id land in local strings first and are copied only when not empty, which keeps
 * the defaults of LaunchOptions. The later checks throw CLI11's own errors, so they end in the
 * same handler as a bad flag. Callers must look at exitCode first: when it is set, the options may
 * be only partly filled.
 */
#include "app/zintra/CommandLine.h"

#include "game/online/BackendChoice.h"

#include <CLI/CLI.hpp>

#include <cstdio>
#include <regex>

namespace Zintra::App {

namespace {

// CLI11 validator and converter for "WIDTHxHEIGHT".
ScreenSize ParseSize(const std::string& text) {
    // Each side has two to five digits and no leading zero, so it lies between 10 and 99999 and
    // std::stoi cannot overflow. "540x960" gives 540 and 960; "5x960" and "540x960px" are refused,
    // as the whole text must match.
    static const std::regex pattern("([1-9][0-9]{1,4})x([1-9][0-9]{1,4})");
    std::smatch match;
    if (!std::regex_match(text, match, pattern)) {
        throw CLI::ValidationError("size", "expected WIDTHxHEIGHT, e.g. 540x960, not \"" + text + "\"");
    }
    return {std::stoi(match[1]), std::stoi(match[2])};
}

} // namespace

CommandLine::Result CommandLine::Parse(int argc, char** argv) {
    Result result;
    LaunchOptions& options = result.options;
    CLI::App app("Zintra: type the digits of pi while the Quib runs.", "zintra");
    // The version text is handed over before parsing, so an --app-version on the same command line
    // does not change what --version prints.
    app.set_version_flag("--version", options.application.version);

    std::string screen, window, platform, dataDir, deviceId;
    app.add_flag("--headless", options.headless, "Run without a window, driven by --script");
    app.add_option("--script", options.script, "Automation script for --headless (- for standard input)");
    app.add_option("--fps", options.framesPerSecond, "Frames a second of a headless run")
        ->check(CLI::Range(1, 1000));
    app.add_option("--screen", screen, "Headless screen size WxH (default 1080x1920)");
    app.add_option("--window", window, "Window size WxH (default 540x960)");
    app.add_option("--seed", options.seed, "Seed of the shared random generator");
    app.add_option("--window-capture", options.windowCapture,
                   "Write what the window shows after 30 frames to this PNG, then quit");
    app.add_flag("--fps-report", options.fpsReport,
                 "Print when the first frame was drawn and, in the window, its frame times once a second");
    app.add_option("--scene", options.scenes,
                   "Scene file to play instead of the game's own; repeat to load several into one scene");
    app.add_option("--data-dir", dataDir, "Folder for saved records (default $XDG_DATA_HOME/zintra)");
    app.add_option("--platform", platform, "Platform to behave as: desktop, android or ios");
    app.add_option("--app-version", options.application.version, "Application version to report");
    app.add_option("--device-id", deviceId, "Device identifier to use instead of the saved one");
    app.add_option(
           "--backend", options.backend,
           "Backend to play with: embedded (built in, the default), off, or a server's http(s):// address")
        ->check(CLI::Validator(
            [](std::string& value) {
                // The parse serves only as a test here, and its result is dropped. CLI11 reads an
                // empty string from a validator as success and other text as the error message.
                return Cloud::BackendChoice::Parse(value, "")
                           ? std::string()
                           : "expected embedded, off or an http(s):// address";
            },
            "embedded|off|URL"));
    app.add_option("--title-id", options.titleId,
                   "The game's title id on the backend (alone: the hosted service of that title)");

    // No subcommand is required, so the game starts without one; "verb" and "file" are required
    // only once "data" is given.
    CLI::App* data = app.add_subcommand("data", "Inspect or repair a saved data file");
    std::string verb, file;
    data->add_option("verb", verb, "decode (print the file's JSON) or encode (write JSON read from input)")
        ->required()
        ->check(CLI::IsMember({"decode", "encode"}));
    data->add_option("file", file, "The data file")->required();

    try {
        app.parse(argc, argv);
        // ParseSize runs after the parse but inside the try block, so a bad size is printed like
        // other flag errors.
        if (!screen.empty()) {
            options.screen = ParseSize(screen);
        }
        if (!window.empty()) {
            options.window = ParseSize(window);
        }
        if (!platform.empty()) {
            // A name it does not know gives an empty result, which becomes an error instead of
            // falling back to the default platform.
            auto parsed = Engine::ParsePlatform(platform);
            if (!parsed) {
                throw CLI::ValidationError("--platform",
                                           "expected desktop, android or ios, not \"" + platform + "\"");
            }
            options.application.platform = *parsed;
        }
        if (!dataDir.empty()) {
            options.application.dataDirectory = dataDir;
        }
        if (!deviceId.empty()) {
            options.application.deviceId = deviceId;
        }
        // The data tool is tested first, so the rules on --headless and --script do not apply to
        // it. Otherwise the two flags need each other: either one alone is an error.
        if (data->parsed()) {
            options.dataToolArgs = std::vector<std::string>{verb, file};
        } else if (options.headless && options.script.empty()) {
            throw CLI::RequiredError("--headless needs --script FILE (or --script - for standard input)");
        } else if (!options.headless && !options.script.empty()) {
            throw CLI::ValidationError("--script", "only runs with --headless");
        }
    } catch (const CLI::ParseError& error) {
        // exit prints the help, the version or the error and returns the code to end with. For
        // --help that code is 0, so callers must test whether exitCode has a value, not whether it
        // is nonzero.
        result.exitCode = app.exit(error);
    }
    return result;
}

} // namespace Zintra::App
