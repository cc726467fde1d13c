#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Orvalis::Utilities {

// Decides whether a name the player types is offensive, before it is shown to other players. The
// list holds offensive English words and phrases, also spelled with digits and symbols in place of
// letters. A listed word matches a whole word of the name (words are separated by blanks only, so
// "word!" is not "word"); a listed phrase matches anywhere in the name, also inside longer words.
// Case does not matter, and any run of blanks counts as one.
class WordsBlackList {
public:
    [[nodiscard]] static bool IsBlackListed(std::string_view text);

    // The list as stored: every entry but the first has one leading blank, which comparing trims.
    static const std::vector<std::string>& Entries();
};

} // namespace Orvalis::Utilities
