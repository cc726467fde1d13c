#include "library/util/CountryCodes.h"

#include "library/util/CountryCodeRows.h"

namespace Orvalis::Utilities {

CountryCodes::CountryCodes() {
    for (const CountryCodeRow& row : CountryCodeRows()) {
        countryCodeDictionary.emplace(row.Code, row.Name);
    }
}

std::string CountryCodes::GetCountryFrom2LetterCode(const std::string& TwoLetterCode) const {
    auto found = countryCodeDictionary.find(TwoLetterCode);
    return found != countryCodeDictionary.end() ? found->second : TwoLetterCode;
}

} // namespace Orvalis::Utilities
