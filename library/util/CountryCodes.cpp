/*
 * Fills two hash maps from one table of rows, keyed by code and by name, so each direction is a
 * single lookup. The lookups don't change the maps.
 */
#include "library/util/CountryCodes.h"

#include "library/util/CountryCodeRows.h"

namespace Orvalis::Utilities {

CountryCodes::CountryCodes() {
    for (const CountryCodeRow& row : CountryCodeRows()) {
        // emplace keeps what is already there: of two rows with the same code or name, the first
        // wins.
        countryCodeDictionary.emplace(row.Code, row.Name);
        codeByCountry.emplace(row.Name, row.Code);
    }
}

std::string CountryCodes::GetCountryFrom2LetterCode(const std::string& TwoLetterCode) const {
    auto found = countryCodeDictionary.find(TwoLetterCode);
    return found != countryCodeDictionary.end() ? found->second : TwoLetterCode;
}

std::optional<std::string> CountryCodes::Get2LetterCodeFromCountry(const std::string& countryName) const {
    auto found = codeByCountry.find(countryName);
    return found != codeByCountry.end() ? std::optional(found->second) : std::nullopt;
}

} // namespace Orvalis::Utilities
