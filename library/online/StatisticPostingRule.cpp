/*
 * Picks the statistics worth sending and turns each into the backend's sign. StatsToPost looks up
 * how a statistic is kept, compares its value with the cached one in the game's sign, and negates
 * only what it has chosen to post.
 */
#include "library/online/StatisticPostingRule.h"

#include <limits>

namespace Orvalis::Cloud::PlayfabIntegration {

StatisticsAggregationMethod
StatisticPostingRule::GetStatAggregationMethod(const std::string& statName,
                                               const StatAggregationDictionary& aggregation) {
    auto found = aggregation.find(statName);
    return found == aggregation.end() ? StatisticsAggregationMethod::Last : found->second;
}

int StatisticPostingRule::ToBackendValue(int value, StatisticsAggregationMethod method) {
    if (method != StatisticsAggregationMethod::Min) {
        // Other methods keep their sign; for Min, 95 becomes -95, and a second pass gives 95
        // again.
        return value;
    }
    // The smallest int has no negative; it stands for the slowest time there is, as in the cache.
    return value == std::numeric_limits<int>::min() ? std::numeric_limits<int>::max() : -value;
}

std::vector<PlayFabStat> StatisticPostingRule::StatsToPost(const std::vector<PlayFabStat>& stats,
                                                           const StatAggregationDictionary& aggregation,
                                                           const CachedValue& cached, bool forceUpdate) {
    std::vector<PlayFabStat> toPost;
    for (const PlayFabStat& stat : stats) {
        const StatisticsAggregationMethod method = GetStatAggregationMethod(stat.Name, aggregation);
        const std::optional<int> known = cached(stat.Name);
        // Last and Sum are posted regardless of the cached value, since a lower or equal one still
        // counts for them.
        bool post = forceUpdate || !known || method == StatisticsAggregationMethod::Last ||
                    method == StatisticsAggregationMethod::Sum;
        if (!post && method == StatisticsAggregationMethod::Max) {
            // Reading known is valid here: post would already be true if no value were cached.
            post = stat.Value > *known;
        } else if (!post && method == StatisticsAggregationMethod::Min) {
            // With 95 cached, a new 90 is posted as -90, while 95 or 100 is dropped.
            post = *known > stat.Value;
        }
        if (post) {
            toPost.push_back({stat.Name, ToBackendValue(stat.Value, method)});
        }
    }
    return toPost;
}

} // namespace Orvalis::Cloud::PlayfabIntegration
