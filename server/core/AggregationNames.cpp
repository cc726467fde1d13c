/*
 * Turns the ways of combining a stored and a new value into names and back, and does the
 * combining.
 */
#include "server/core/AggregationNames.h"

#include <algorithm>
#include <limits>

namespace Zintra::Server {

std::string_view AggregationName(Aggregation aggregation) {
    switch (aggregation) {
    case Aggregation::Last:
        return "Last";
    case Aggregation::Min:
        return "Min";
    case Aggregation::Max:
        return "Max";
    case Aggregation::Sum:
        return "Sum";
    }
    return "Last";
}

std::optional<Aggregation> ParseAggregation(std::string_view name) {
    // Searches through AggregationName itself, so both directions share one spelling. The match is
    // exact: "sum" gives nullopt.
    for (const Aggregation aggregation :
         {Aggregation::Last, Aggregation::Min, Aggregation::Max, Aggregation::Sum}) {
        if (AggregationName(aggregation) == name) {
            return aggregation;
        }
    }
    return std::nullopt;
}

std::int32_t Aggregate(Aggregation aggregation, std::optional<std::int32_t> stored, std::int32_t value) {
    if (!stored) {
        return value;
    }
    switch (aggregation) {
    case Aggregation::Last:
        return value;
    case Aggregation::Min:
        return std::min(*stored, value);
    case Aggregation::Max:
        return std::max(*stored, value);
    case Aggregation::Sum: {
        // Added in 64 bits so that the sum cannot overflow before it is clamped: 2147483647 + 1
        // becomes 2147483648 and is kept as 2147483647.
        const std::int64_t sum = std::int64_t{*stored} + value;
        return static_cast<std::int32_t>(std::clamp<std::int64_t>(
            sum, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
    }
    }
    return value;
}

} // namespace Zintra::Server
