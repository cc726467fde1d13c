/*
 * Reads a player's statistics, writes them on behalf of the title's owner, and creates and lists
 * the definitions behind them. A definition has to exist before a value can be written under its
 * name, as the update refuses unknown names. Players can read their own values here; the write and
 * the definition calls need the secret key.
 */
#include "server/core/calls/StatisticCalls.h"

#include "server/core/AggregationNames.h"
#include "server/core/ApiError.h"

#include <limits>

namespace Zintra::Server {

namespace {

nlohmann::ordered_json StatisticJson(const StatisticValue& value) {
    return {{"StatisticName", value.name}, {"Value", value.value}, {"Version", value.version}};
}

nlohmann::ordered_json GetPlayerStatistics(CallContext& call) {
    // A missing list and an empty one reach the storage as the same empty vector.
    const auto names = call.fields.OptionalStringList("StatisticNames").value_or(std::vector<std::string>{});
    nlohmann::ordered_json statistics = nlohmann::ordered_json::array();
    for (const auto& value : call.storage.PlayerStatistics(call.callerId, names)) {
        statistics.push_back(StatisticJson(value));
    }
    return {{"Statistics", std::move(statistics)}};
}

// Checks every entry before writing any, so a bad entry writes nothing.
nlohmann::ordered_json UpdatePlayerStatistics(CallContext& call) {
    const std::string playFabId = call.fields.RequiredString("PlayFabId");
    const nlohmann::ordered_json* statistics = call.fields.Find("Statistics");
    if (statistics == nullptr || !statistics->is_array()) {
        throw ApiError::InvalidParams("Statistics", "must be a list of statistic updates");
    }
    // Looked up before the entries are read, so an unknown player is reported ahead of a bad
    // entry.
    if (!call.storage.FindPlayer(playFabId)) {
        throw ApiError::AccountNotFound();
    }
    std::vector<std::pair<std::string, std::int32_t>> updates;
    for (const auto& entry : *statistics) {
        if (!entry.is_object()) {
            throw ApiError::InvalidParams("Statistics", "must be a list of statistic updates");
        }
        // Wrapping the entry gives its fields the same checks and errors as those of the request
        // body.
        const RequestFields fields(entry);
        std::string name = fields.RequiredString("StatisticName");
        const std::int64_t value = fields.RequiredInteger("Value");
        // The range is tested while the value is still 64 bits wide. Without this, the narrowing
        // cast below would turn 2147483648 into -2147483648.
        if (value < std::numeric_limits<std::int32_t>::min() ||
            value > std::numeric_limits<std::int32_t>::max()) {
            throw ApiError::InvalidParams("Value", "must be a signed 32-bit integer");
        }
        // One undefined name rejects the whole request, whereas the updateStats function skips
        // such an entry and logs it.
        if (!call.storage.FindStatisticDefinition(name)) {
            throw ApiError::StatisticNotFound(name);
        }
        updates.emplace_back(std::move(name), static_cast<std::int32_t>(value));
    }
    // Applied in request order without merging, so a name listed twice is updated twice.
    for (const auto& [name, value] : updates) {
        (void)call.storage.UpdateStatistic(playFabId, name, value, call.nowMilliseconds);
    }
    return nlohmann::ordered_json::object();
}

nlohmann::ordered_json DefinitionJson(const StatisticDefinition& definition) {
    return {{"StatisticName", definition.name},
            {"CurrentVersion", definition.version},
            {"VersionChangeInterval", "Never"},
            {"AggregationMethod", AggregationName(definition.aggregation)}};
}

nlohmann::ordered_json CreatePlayerStatisticDefinition(CallContext& call) {
    const std::string name = call.fields.RequiredString("StatisticName");
    if (name.empty() || name.size() > 150) {
        throw ApiError::InvalidParams("StatisticName", "must be between 1 and 150 characters");
    }
    // An absent method means Last here, not the Max that a default StatisticDefinition starts
    // with.
    const auto method = call.fields.OptionalString("AggregationMethod").value_or("Last");
    const auto aggregation = ParseAggregation(method);
    if (!aggregation) {
        throw ApiError::InvalidParams("AggregationMethod", "must be Last, Min, Max or Sum");
    }
    // Creating and checking for a duplicate are one storage call, and an existing definition is
    // reported as an error even if its aggregation is the same.
    if (call.storage.DefineStatistic(name, *aggregation) == Definition::AlreadyDefined) {
        throw ApiError::InvalidParams("StatisticName", "is already defined");
    }
    // Read back so that the answer shows the version the storage holds; the dereference relies on
    // the definition having just been created.
    return {{"Statistic", DefinitionJson(*call.storage.FindStatisticDefinition(name))}};
}

nlohmann::ordered_json GetPlayerStatisticDefinitions(CallContext& call) {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const auto& definition : call.storage.StatisticDefinitions()) {
        list.push_back(DefinitionJson(definition));
    }
    return {{"Statistics", std::move(list)}};
}

} // namespace

void StatisticCalls::Register(CallTable& table) {
    table["/Client/GetPlayerStatistics"] = Call{Access::Player, GetPlayerStatistics};
    table["/Server/UpdatePlayerStatistics"] = Call{Access::SecretKey, UpdatePlayerStatistics};
    table["/Admin/CreatePlayerStatisticDefinition"] =
        Call{Access::SecretKey, CreatePlayerStatisticDefinition};
    table["/Admin/GetPlayerStatisticDefinitions"] = Call{Access::SecretKey, GetPlayerStatisticDefinitions};
}

} // namespace Zintra::Server
