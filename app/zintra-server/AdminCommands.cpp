/*
 * Builds the title-data, stats and players command trees on a CLI11 app and turns each leaf
 * command into one admin call. Add only registers: CLI11 fills the option values while parsing,
 * and the callbacks read them after that. Add has returned by then, so the values live in shared
 * pointers that the callbacks copy. The leaf commands share one Connection, and their callbacks
 * run through Guarded, which reports the outcome in exitCode.
 */
#include "app/zintra-server/AdminCommands.h"

#include "app/zintra-server/AdminClient.h"
#include "app/zintra-server/SecretKeyFile.h"

#include <cstdio>
#include <memory>

namespace Zintra::ServerApp {

namespace {

// The defaults match those of ServeOptions, so a command run in the server's own folder on the
// same machine needs neither flag.
struct Connection {
    std::string server = "http://127.0.0.1:8765";
    std::string secretKeyFile = "zintra-server.key";
};

// CLI11 keeps references to these fields and writes to them during parsing, so the connection must
// outlive the parse.
void AddConnectionFlags(CLI::App& command, Connection& connection) {
    command.add_option("--server", connection.server, "Address of the running server")->capture_default_str();
    command.add_option("--secret-key-file", connection.secretKeyFile, "The title's secret key file")
        ->capture_default_str();
}

// Runs a command, printing its answer or its failure.
void Guarded(int& exitCode, const std::function<void()>& work) {
    // A failure does not leave the callback: parsing ends normally, and the 1 stored here is what
    // main returns.
    try {
        work();
        exitCode = 0;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "zintra-server: %s\n", error.what());
        exitCode = 1;
    }
}

// The key file is read when a command runs, not while options are registered, so a missing file is
// reported by Guarded and does not disturb other commands.
AdminClient ClientFor(const Connection& connection) {
    return AdminClient(connection.server, SecretKeyFile::Read(connection.secretKeyFile));
}

} // namespace

void AdminCommands::Add(CLI::App& app, int& exitCode) {
    auto connection = std::make_shared<Connection>();

    CLI::App* titleData = app.add_subcommand("title-data", "Read or change the title data players read");
    // Exactly one of the nested commands must follow; "title-data" alone is a parse error.
    titleData->require_subcommand(1);
    CLI::App* set = titleData->add_subcommand("set", "Set KEY to VALUE (a text, often JSON)");
    auto key = std::make_shared<std::string>();
    auto value = std::make_shared<std::string>();
    auto remove = std::make_shared<bool>(false);
    set->add_option("KEY", *key)->required();
    set->add_option("VALUE", *value);
    set->add_flag("--delete", *remove, "Delete KEY instead");
    AddConnectionFlags(*set, *connection);
    // The copy capture keeps the shared values alive after Add returns. exitCode is taken by
    // reference and belongs to the caller, so it must live until parsing is over. The inner lambda
    // runs at once and can take everything by reference.
    set->callback([=, &exitCode] {
        Guarded(exitCode, [&] {
            nlohmann::json body = {{"Key", *key}};
            // The --delete flag wins over a VALUE given with it: "set motd --delete" sends
            // {"Key":"motd","Value":null}. VALUE is not marked required because a deletion has
            // none.
            body["Value"] = *remove ? nlohmann::json() : nlohmann::json(*value);
            (void)ClientFor(*connection).Call("/Admin/SetTitleData", body);
        });
    });
    CLI::App* get =
        titleData->add_subcommand("get", "Print the title data (all keys, or the KEYs given) as JSON");
    auto keys = std::make_shared<std::vector<std::string>>();
    get->add_option("KEY", *keys);
    AddConnectionFlags(*get, *connection);
    get->callback([=, &exitCode] {
        Guarded(exitCode, [&] {
            nlohmann::json body = nlohmann::json::object();
            // Without KEYs the field is left out and the body stays {}, which asks for all keys;
            // one KEY "motd" sends {"Keys":["motd"]}.
            if (!keys->empty()) {
                body["Keys"] = *keys;
            }
            // Indexing the returned temporary adds a null when "Data" is absent, so the command
            // then prints "null". The dumped string lives until printf has finished.
            std::printf("%s\n",
                        ClientFor(*connection).Call("/Admin/GetTitleData", body)["Data"].dump(2).c_str());
        });
    });

    CLI::App* stats = app.add_subcommand("stats", "Define statistics");
    stats->require_subcommand(1);
    CLI::App* define = stats->add_subcommand("define", "Define the statistic NAME");
    auto name = std::make_shared<std::string>();
    // Stays "Max" unless the flag is given; the check below refuses other spellings before any
    // call is made.
    auto aggregation = std::make_shared<std::string>("Max");
    define->add_option("NAME", *name)->required();
    define->add_option("--aggregation", *aggregation, "How a write combines with the stored value")
        ->check(CLI::IsMember({"Last", "Min", "Max", "Sum"}))
        ->capture_default_str();
    AddConnectionFlags(*define, *connection);
    define->callback([=, &exitCode] {
        Guarded(exitCode, [&] {
            (void)ClientFor(*connection)
                .Call("/Admin/CreatePlayerStatisticDefinition",
                      {{"StatisticName", *name}, {"AggregationMethod", *aggregation}});
        });
    });

    CLI::App* players = app.add_subcommand("players", "List or rename players");
    players->require_subcommand(1);
    CLI::App* list = players->add_subcommand("list", "Print players, oldest first, one JSON object a line");
    auto offset = std::make_shared<std::int64_t>(0);
    auto count = std::make_shared<std::int64_t>(100);
    list->add_option("--offset", *offset, "Players to skip")->capture_default_str();
    list->add_option("--count", *count, "Players to print (at most 1000)")->capture_default_str();
    AddConnectionFlags(*list, *connection);
    list->callback([=, &exitCode] {
        Guarded(exitCode, [&] {
            const auto data =
                ClientFor(*connection).Call("/Admin/ListPlayers", {{"Offset", *offset}, {"Count", *count}});
            for (const auto& player : data["Players"]) {
                // A dump without an indent has no line breaks, which keeps each player on one line
                // for tools that read line by line.
                std::printf("%s\n", player.dump().c_str());
            }
        });
    });
    CLI::App* rename = players->add_subcommand("rename", "Give player PLAYFABID the display name NAME");
    auto playFabId = std::make_shared<std::string>();
    auto newName = std::make_shared<std::string>();
    rename->add_option("PLAYFABID", *playFabId)->required();
    rename->add_option("NAME", *newName)->required();
    AddConnectionFlags(*rename, *connection);
    rename->callback([=, &exitCode] {
        Guarded(exitCode, [&] {
            (void)ClientFor(*connection)
                .Call("/Admin/UpdateUserTitleDisplayName",
                      {{"PlayFabId", *playFabId}, {"DisplayName", *newName}});
        });
    });
}

} // namespace Zintra::ServerApp
