#pragma once

#include "library/online/PlayFabStat.h"
#include "library/online/StatisticsAggregationMethod.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Orvalis::Cloud::PlayfabIntegration {

// Which of the player's statistics go to the backend, and in which sign. The backend ranks higher
// values first, so a statistic kept as the smallest (a best time) travels negated and is turned
// back on arrival. Only improvements on the cached value are posted: an equal or worse value would
// change nothing on the board.
class StatisticPostingRule {
public:
    using CachedValue = std::function<std::optional<int>(const std::string& statName)>;

    // The listed aggregation, or Last for a statistic that is not listed.
    [[nodiscard]] static StatisticsAggregationMethod
    GetStatAggregationMethod(const std::string& statName, const StatAggregationDictionary& aggregation);
    // The value as the backend holds it; the same rule turns a backend value back.
    [[nodiscard]] static int ToBackendValue(int value, StatisticsAggregationMethod method);
    // The stats (values positive, as the game keeps them) to post, in backend sign and in order.
    [[nodiscard]] static std::vector<PlayFabStat> StatsToPost(const std::vector<PlayFabStat>& stats,
                                                              const StatAggregationDictionary& aggregation,
                                                              const CachedValue& cached, bool forceUpdate);
};

} // namespace Orvalis::Cloud::PlayfabIntegration
