/*
 * Picks the flag sprite for a location, falling back to UNKNOWN both when no location is given and
 * when no code is found.
 */
#include "game/screens/CountryFlag.h"

#include "library/util/CountryCodes.h"

namespace Zintra {

std::string CountryFlag::SpriteName(const std::optional<std::string>& playerLocation,
                                    const Orvalis::Utilities::CountryCodes& countries) {
    const std::optional<std::string> code =
        playerLocation ? countries.Get2LetterCodeFromCountry(*playerLocation) : std::nullopt;
    return code ? "flag_" + *code : UNKNOWN;
}

} // namespace Zintra
