/*
 * Runs updateStats in three stages: check the parameter's shape, sort the entries into writes or
 * log lines, then apply the writes. A wrong shape ends the run with an error, while an unusable
 * name or value costs just that entry. Writing starts after the last entry has been read, so a
 * malformed one late in the list leaves no earlier value written.
 */
#include "server/core/calls/UpdateStatsFunction.h"

#include <cmath>
#include <limits>
#include <utility>
#include <vector>

namespace Zintra::Server {

namespace {

nlohmann::ordered_json LogLine(const std::string& message) {
    return {{"Level", "Info"}, {"Message", message}};
}

// JSON does not tell 1 from 1.0, nor does the hosted service's script language: a number is an integer
// by its value, however it is written, so both functions write the same.
bool IsIntegral(const nlohmann::ordered_json& value) {
    if (value.is_number_integer()) {
        return true;
    }
    // 0.5 makes values that are not numbers fail the floor test below.
    const double number = value.is_number_float() ? value.get<double>() : 0.5;
    return std::isfinite(number) && std::floor(number) == number;
}

bool IsInt32(const nlohmann::ordered_json& value) {
    if (!IsIntegral(value)) {
        return false;
    }
    if (value.is_number_float()) {
        const double number = value.get<double>();
        return number >= std::numeric_limits<std::int32_t>::min() &&
               number <= std::numeric_limits<std::int32_t>::max();
    }
    // Tested as unsigned because reading it as int64 could wrap: 18446744073709551615 would become
    // -1 and pass the range check.
    if (value.is_number_unsigned()) {
        return value.get<std::uint64_t>() <=
               static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max());
    }
    const auto number = value.get<std::int64_t>();
    return number >= std::numeric_limits<std::int32_t>::min() &&
           number <= std::numeric_limits<std::int32_t>::max();
}

// The id as the script language writes it back: 3.0 is 3.
nlohmann::ordered_json MessageValue(const nlohmann::ordered_json& id) {
    constexpr double INT64_LIMIT = 9223372036854775808.0;
    // From 2^63 upwards the cast would be undefined, so an id such as 1e300 is returned as the
    // float it was.
    if (id.is_number_float() && std::abs(id.get<double>()) < INT64_LIMIT) {
        return static_cast<std::int64_t>(id.get<double>());
    }
    return id;
}

} // namespace

UpdateStatsFunction::Outcome UpdateStatsFunction::Run(CallContext& call,
                                                      const nlohmann::ordered_json& parameter) {
    Outcome outcome;
    const nlohmann::ordered_json* input =
        parameter.is_object() && parameter.contains("inputValue") ? &parameter["inputValue"] : nullptr;
    // The order matters: operator[] on a const object requires the key to exist, so contains comes
    // first.
    if (input == nullptr || !input->is_object() || !input->contains("id") || !IsIntegral((*input)["id"]) ||
        !input->contains("stats") || !(*input)["stats"].is_array()) {
        outcome.error = "updateStats expects {\"inputValue\": {\"id\": <integer>, \"stats\": [...]}}";
        return outcome;
    }
    std::vector<std::pair<std::string, std::int32_t>> writes;
    for (const auto& entry : (*input)["stats"]) {
        if (!entry.is_object()) {
            outcome.error = "every entry of stats must be an object";
            // Drops the lines logged for earlier entries, so a script error comes with empty logs.
            outcome.logs = nlohmann::ordered_json::array();
            return outcome;
        }
        const auto name = entry.find("Name");
        const auto value = entry.find("Value");
        if (name == entry.end() || !name->is_string() ||
            !call.storage.FindStatisticDefinition(name->get<std::string>())) {
            // dump writes the name as JSON, so text appears in quotes and a number such as 7 as it
            // is.
            outcome.logs.push_back(
                LogLine("Skipped unknown statistic " + (name == entry.end() ? "null" : name->dump())));
            continue;
        }
        if (value == entry.end() || !IsInt32(*value)) {
            outcome.logs.push_back(
                LogLine("Skipped " + name->get<std::string>() + ": the value is not a 32-bit integer"));
            continue;
        }
        // A float such as 5.0 becomes 5 here; IsInt32 has already ruled out fractions and values
        // out of range.
        writes.emplace_back(name->get<std::string>(), value->get<std::int32_t>());
    }
    // A run whose entries were all skipped has nothing to write and does not check the caller.
    if (!writes.empty()) {
        call.RequireCaller();
    }
    for (const auto& [name, value] : writes) {
        (void)call.storage.UpdateStatistic(call.callerId, name, value, call.nowMilliseconds);
    }
    // All writes together count as one request, however many there are.
    outcome.apiRequestsIssued = writes.empty() ? 0 : 1;
    outcome.functionResult = {{"messageValue", MessageValue((*input)["id"])}};
    return outcome;
}

} // namespace Zintra::Server
