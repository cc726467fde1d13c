#pragma once

#include <map>
#include <string>

namespace Orvalis::Cloud::PlayfabIntegration {

// How the backend keeps a statistic; Min statistics travel negated so that higher ranks first.
enum class StatisticsAggregationMethod { Min = 0, Max = 1, Last = 2, Sum = 3 };

using StatAggregationDictionary = std::map<std::string, StatisticsAggregationMethod>;

} // namespace Orvalis::Cloud::PlayfabIntegration
