/*
 * Holds the JavaScript updateStats against the function built into the server: given the same
 * parameters, both must agree on failure, result, log lines and stored statistics. The script
 * handles all cases in one Node process, while the built-in function is called over the test
 * server, case by case. Both sides are reduced to an Outcome and compared field by field. A second
 * test compares the statistic definitions kept as a JSON file with those the server reports.
 */
#include "tests/server/support/TestServer.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

using namespace ServerTestSupport;
using nlohmann::json;

namespace {

// What one run of updateStats came to: whether it failed, its answer, its log lines, what is stored.
struct Outcome {
    bool error = false;
    json result;
    std::vector<std::string> logs;
    std::map<std::string, int> stored;
};

std::vector<Outcome> RunUnderNode(const json& parameters) {
    const TestSupport::TempDirectory folder;
    const auto input = folder.Path() / "cases.json";
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before the shell opens it.
    std::ofstream(input) << parameters.dump();
    const std::string command = std::string(ZINTRA_NODE) + " " +
                                ZINTRA_SOURCE_DIR "/tests/server/hosted/standIn.js " +
                                ZINTRA_SOURCE_DIR "/server/hosted/updateStats.js < " + input.string();
    FILE* pipe = popen(command.c_str(), "r");
    std::string output;
    char chunk[4096];
    // Reads until the script closes its output. Closing the pipe earlier could cut off a long
    // answer and make the script fail.
    while (const std::size_t size = std::fread(chunk, 1, sizeof chunk, pipe)) {
        output.append(chunk, size);
    }
    EXPECT_EQ(pclose(pipe), 0) << output;
    std::vector<Outcome> outcomes;
    for (const auto& run : json::parse(output)) {
        Outcome outcome;
        outcome.error = run["error"];
        outcome.result = run["result"];
        outcome.logs = run["logs"].get<std::vector<std::string>>();
        for (const auto& write : run["writes"]) {
            const auto name = write["StatisticName"].get<std::string>();
            const int value = write["Value"];
            // The run only lists its writes, so the highest value per name is worked out here: PI
            // written as 5, 9 and 2 is stored as 9. The first value is taken as it is, since a
            // default of 0 would beat -8123. The right side of an assignment is evaluated first,
            // so contains is asked before the left side creates the entry.
            outcome.stored[name] =
                outcome.stored.contains(name) ? std::max(outcome.stored[name], value) : value;
        }
        outcomes.push_back(outcome);
    }
    return outcomes;
}

// The index gives each case a player of its own, so statistics of earlier cases cannot show up in
// the outcome.
Outcome RunBuiltIn(TestServer& server, const json& parameter, int index) {
    const auto player = server.Login("case" + std::to_string(index));
    const auto data = server.Ok("/Client/ExecuteCloudScript",
                                {{"FunctionName", "updateStats"}, {"FunctionParameter", parameter}}, player);
    Outcome outcome;
    outcome.error = data.contains("Error");
    // An answer without FunctionResult counts as null, so it can be compared with the script's
    // result.
    outcome.result = data.value("FunctionResult", json());
    for (const auto& line : data["Logs"]) {
        outcome.logs.push_back(line["Message"]);
    }
    const json statistics = server.Ok("/Client/GetPlayerStatistics", json::object(), player);
    for (const auto& statistic : statistics["Statistics"]) {
        outcome.stored[statistic["StatisticName"]] = statistic["Value"];
    }
    return outcome;
}

} // namespace

TEST(UpdateStatsScriptTest, TheHostedScriptDoesWhatTheBuiltInFunctionDoes) {
    if (std::string(ZINTRA_NODE).empty()) {
        GTEST_SKIP() << "no JavaScript engine (node) installed";
    }
    // Parsed from text so that 11 stays an integer and 11.0 a floating-point number. Several
    // values sit at the 32-bit edges: 2147483647 and -2147483648 still fit, 2147483648 is one too
    // many. Other cases have missing or mistyped fields, down to a parameter that is null or plain
    // text.
    const json parameters = json::parse(R"([
        {"inputValue": {"id": 3, "stats": [{"Name": "25PI", "Value": -8123}, {"Name": "PI", "Value": 41}]}},
        {"inputValue": {"id": 4, "stats": [{"Name": "PI", "Value": 5}, {"Name": "PI", "Value": 9}, {"Name": "PI", "Value": 2}]}},
        {"inputValue": {"id": 5, "stats": [{"Name": "NOPE", "Value": 1}, {"Value": 2}, {"Name": 7, "Value": 3},
                                           {"Name": "1KPI", "Value": 2.5}, {"Name": "400PI", "Value": "9"},
                                           {"Name": "200PI", "Value": 2147483648}, {"Name": "100PI", "Value": -2147483648}]}},
        {"inputValue": {"id": 6, "stats": []}},
        {"inputValue": {"id": 11.0, "stats": [{"Name": "25PI", "Value": -8123.0}, {"Name": "100PI", "Value": 1e3},
                                              {"Name": "200PI", "Value": -0.0}, {"Name": "400PI", "Value": 2147483647.0},
                                              {"Name": "1KPI", "Value": 2147483648.0}, {"Name": "PI", "Value": -1.5e0}]}},
        {"inputValue": {"id": 12.5, "stats": []}},
        {"inputValue": {"id": 1e300, "stats": []}},
        {"inputValue": {"id": 7, "stats": [{"Name": "PI", "Value": 1}, 5]}},
        {"inputValue": {"id": "8", "stats": []}},
        {"inputValue": {"id": 9}},
        {"inputValue": [1]},
        {"id": 10, "stats": []},
        null,
        "text"
    ])");
    const auto node = RunUnderNode(parameters);
    // Must end the test on a mismatch, as the loop below indexes node by the parameter's position.
    ASSERT_EQ(node.size(), parameters.size());
    TestServer server;
    for (std::size_t i = 0; i < parameters.size(); ++i) {
        const Outcome builtIn = RunBuiltIn(server, parameters[i], static_cast<int>(i));
        const std::string what = parameters[i].dump();
        EXPECT_EQ(node[i].error, builtIn.error) << what;
        // As written: 11 and 11.0 are equal values but not the same answer.
        EXPECT_EQ(node[i].result.dump(), builtIn.result.dump()) << what;
        EXPECT_EQ(node[i].logs, builtIn.logs) << what;
        EXPECT_EQ(node[i].stored, builtIn.stored) << what;
    }
}

TEST(UpdateStatsScriptTest, TheStatisticDefinitionsToUploadAreTheSixTheServerDefines) {
    std::ifstream file(ZINTRA_SOURCE_DIR "/server/hosted/statistics.json");
    const json definitions = json::parse(file);
    TestServer server;
    json defined = json::array();
    const json serverDefinitions = server.Admin("/Admin/GetPlayerStatisticDefinitions", json::object());
    for (const auto& statistic : serverDefinitions["Statistics"]) {
        defined.push_back({{"StatisticName", statistic["StatisticName"]},
                           {"AggregationMethod", statistic["AggregationMethod"]}});
    }
    json uploaded = json::array();
    for (const auto& statistic : definitions) {
        uploaded.push_back({{"StatisticName", statistic["StatisticName"]},
                            {"AggregationMethod", statistic["AggregationMethod"]}});
    }
    // Both lists are sorted because only their content matters, not the order in which the file or
    // the server names the statistics.
    std::sort(defined.begin(), defined.end());
    std::sort(uploaded.begin(), uploaded.end());
    EXPECT_EQ(uploaded, defined);
}
