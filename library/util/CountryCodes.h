#pragma once

#include <optional>
#include <string>
#include <unordered_map>

namespace Orvalis::Utilities {

// English country names for the two-letter codes the backend reports.
class CountryCodes {
public:
    CountryCodes();

    // The name for an exact, uppercase code; any other text comes back unchanged.
    std::string GetCountryFrom2LetterCode(const std::string& TwoLetterCode) const;
    // The code of a name exactly as GetCountryFrom2LetterCode gives it; none for any other text.
    std::optional<std::string> Get2LetterCodeFromCountry(const std::string& countryName) const;

private:
    std::unordered_map<std::string, std::string> countryCodeDictionary;
    std::unordered_map<std::string, std::string> codeByCountry;
};

} // namespace Orvalis::Utilities
