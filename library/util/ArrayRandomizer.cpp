/*
 * Shuffles lists by drawing positions at random until none are left. The comma-separated form
 * splits its text, uses the list shuffle and joins the result, and the overloads without a
 * generator only make one and pass it on.
 */
#include "library/util/ArrayRandomizer.h"

#include <chrono>
#include <cstddef>
#include <cstdint>

namespace Orvalis::Utilities {

namespace {
std::mt19937 ClockSeededGenerator() {
    auto now = static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
    // seed_seq works with 32-bit values, so the 64-bit clock count is fed in as two halves.
    std::seed_seq seed{static_cast<std::uint32_t>(now), static_cast<std::uint32_t>(now >> 32)};
    return std::mt19937(seed);
}
} // namespace

std::vector<std::string> ArrayRandomizer::RandomizeStringArray(const std::vector<std::string>& array) {
    std::mt19937 generator = ClockSeededGenerator();
    return RandomizeStringArray(array, generator);
}

std::vector<std::string> ArrayRandomizer::RandomizeStringArray(const std::vector<std::string>& array,
                                                               std::mt19937& generator) {
    std::vector<std::size_t> positionsLeft;
    positionsLeft.reserve(array.size());
    for (std::size_t position = 0; position < array.size(); ++position) {
        positionsLeft.push_back(position);
    }
    std::vector<std::string> result;
    result.reserve(array.size());
    while (!positionsLeft.empty()) {
        // Both bounds are inclusive, hence the minus one; the loop condition keeps it from
        // wrapping at zero.
        std::uniform_int_distribution<std::size_t> draw(0, positionsLeft.size() - 1);
        std::size_t index = draw(generator);
        result.push_back(array[positionsLeft[index]]);
        // Each position is used once, so duplicates in the input survive: from [0, 1, 2] a draw of
        // 1 takes item 1 and leaves [0, 2], where another 1 takes item 2.
        positionsLeft.erase(positionsLeft.begin() + static_cast<std::ptrdiff_t>(index));
    }
    return result;
}

std::string ArrayRandomizer::RandomizeCommaSeparatedList(const std::string& cslist) {
    std::mt19937 generator = ClockSeededGenerator();
    return RandomizeCommaSeparatedList(cslist, generator);
}

std::string ArrayRandomizer::RandomizeCommaSeparatedList(const std::string& cslist, std::mt19937& generator) {
    std::vector<std::string> items;
    std::size_t start = 0;
    while (start <= cslist.size()) {
        std::size_t comma = cslist.find(',', start);
        if (comma == std::string::npos) {
            comma = cslist.size();
        }
        // Skips empty items: "a,,b," yields a and b.
        if (comma > start) {
            items.push_back(cslist.substr(start, comma - start));
        }
        start = comma + 1;
    }
    std::string joined;
    for (const std::string& item : RandomizeStringArray(items, generator)) {
        // Works as a first-item test because no item is empty.
        if (!joined.empty()) {
            joined += ",";
        }
        joined += item;
    }
    return joined;
}

} // namespace Orvalis::Utilities
