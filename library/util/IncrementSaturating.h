#pragma once

#include <concepts>
#include <limits>

namespace Orvalis::Util {

// One more, or the limit when the counter is there already. Counters come from files a player can
// edit, and a count that wrapped to the most negative value would read as never.
template <std::integral Integer> constexpr Integer IncrementSaturating(Integer value) {
    return value == std::numeric_limits<Integer>::max() ? value : static_cast<Integer>(value + 1);
}

} // namespace Orvalis::Util
