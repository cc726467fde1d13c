#pragma once

#include <random>
#include <string>
#include <vector>

namespace Orvalis::Utilities {

// Shuffles short lists of names; every order is equally likely. The plain
// overloads seed a fresh generator from the clock on each call; the others
// take a generator so a caller can repeat a shuffle.
class ArrayRandomizer {
public:
    static std::vector<std::string> RandomizeStringArray(const std::vector<std::string>& array);
    static std::vector<std::string> RandomizeStringArray(const std::vector<std::string>& array,
                                                         std::mt19937& generator);

    // Splits at ",", drops empty items (others are kept as typed, blanks and
    // all), shuffles them and joins them with ",".
    static std::string RandomizeCommaSeparatedList(const std::string& cslist);
    static std::string RandomizeCommaSeparatedList(const std::string& cslist, std::mt19937& generator);
};

} // namespace Orvalis::Utilities
