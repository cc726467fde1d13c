#pragma once

#include "server/core/StorageTypes.h"

#include <optional>
#include <string_view>

namespace Zintra::Server {

// "Last", "Min", "Max", "Sum" and back; the arithmetic of each.
[[nodiscard]] std::string_view AggregationName(Aggregation aggregation);
[[nodiscard]] std::optional<Aggregation> ParseAggregation(std::string_view name);
// The value kept after writing `value` over `stored` (nullopt: nothing stored yet). Sums saturate at
// the ends of 32 bits instead of wrapping round.
[[nodiscard]] std::int32_t Aggregate(Aggregation aggregation, std::optional<std::int32_t> stored,
                                     std::int32_t value);

} // namespace Zintra::Server
