// updateStats for the hosted title: the same rules as the server's built-in function. Each entry of
// inputValue.stats writes Value to the calling player's statistic Name (aggregated by the statistic's
// definition, Max for the six races); unknown names and values that are not 32-bit integers are skipped
// and logged; a parameter of any other shape throws and writes nothing.
var STATISTICS = ["25PI", "100PI", "200PI", "400PI", "1KPI", "PI"];

function isObject(value) {
    return value !== null && typeof value === "object" && !Array.isArray(value);
}

function isInt32(value) {
    return typeof value === "number" && isFinite(value) && Math.floor(value) === value &&
        value >= -2147483648 && value <= 2147483647;
}

handlers.updateStats = function (args, context) {
    var input = isObject(args) ? args.inputValue : undefined;
    if (!isObject(input) || typeof input.id !== "number" || Math.floor(input.id) !== input.id ||
        !Array.isArray(input.stats)) {
        throw new Error("updateStats expects {\"inputValue\": {\"id\": <integer>, \"stats\": [...]}}");
    }
    var i;
    for (i = 0; i < input.stats.length; i++) {
        if (!isObject(input.stats[i])) {
            throw new Error("every entry of stats must be an object");
        }
    }
    var updates = [];
    for (i = 0; i < input.stats.length; i++) {
        var entry = input.stats[i];
        if (typeof entry.Name !== "string" || STATISTICS.indexOf(entry.Name) < 0) {
            log.info("Skipped unknown statistic " + JSON.stringify(entry.Name === undefined ? null : entry.Name));
            continue;
        }
        if (!isInt32(entry.Value)) {
            log.info("Skipped " + entry.Name + ": the value is not a 32-bit integer");
            continue;
        }
        updates.push({ StatisticName: entry.Name, Value: entry.Value });
    }
    if (updates.length > 0) {
        server.UpdatePlayerStatistics({ PlayFabId: currentPlayerId, Statistics: updates });
    }
    return { messageValue: input.id };
};
