/*
 * Data types for fetching the player's own statistics, with their JSON conversions.
 */
#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <vector>

namespace Orvalis::Cloud::PlayfabIntegration {

struct GetPlayerStatisticsRequest {
    // None asks for every statistic the player has.
    std::optional<std::vector<std::string>> StatisticNames;
    [[nodiscard]] nlohmann::json ToJson() const;
};

struct StatisticValue {
    std::string StatisticName;
    // Stored in the backend's sign: a best time of 95 kept as the smallest arrives as -95.
    int Value = 0;
    int Version = 0;
};

struct GetPlayerStatisticsResult {
    std::vector<StatisticValue> Statistics;
    [[nodiscard]] static GetPlayerStatisticsResult FromJson(const nlohmann::json& data);
};

} // namespace Orvalis::Cloud::PlayfabIntegration
