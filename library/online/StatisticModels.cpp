/*
 * Writes the request for the player's statistics and reads the answer into a list of values.
 */
#include "library/online/StatisticModels.h"

#include "library/online/JsonFields.h"

namespace Orvalis::Cloud::PlayfabIntegration {

nlohmann::json GetPlayerStatisticsRequest::ToJson() const {
    // An explicit object, so that a request without names is sent as {} and not as null.
    nlohmann::json body = nlohmann::json::object();
    if (StatisticNames) {
        body["StatisticNames"] = *StatisticNames;
    }
    return body;
}

GetPlayerStatisticsResult GetPlayerStatisticsResult::FromJson(const nlohmann::json& data) {
    return {JsonFields::OptionalList<StatisticValue>(data, "Statistics", [](const nlohmann::json& item) {
        // The list may be absent, but each entry in it is read with the required readers.
        return StatisticValue{JsonFields::RequiredString(item, "StatisticName"),
                              JsonFields::RequiredInt(item, "Value"),
                              JsonFields::RequiredInt(item, "Version")};
    })};
}

} // namespace Orvalis::Cloud::PlayfabIntegration
