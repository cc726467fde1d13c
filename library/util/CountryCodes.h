#pragma once

#include <string>
#include <unordered_map>

namespace Orvalis::Utilities {

// English country names for the two-letter codes the backend reports.
class CountryCodes {
public:
    CountryCodes();

    // The name for an exact, uppercase code; any other text comes back unchanged.
    std::string GetCountryFrom2LetterCode(const std::string& TwoLetterCode) const;

private:
    std::unordered_map<std::string, std::string> countryCodeDictionary;
};

} // namespace Orvalis::Utilities
