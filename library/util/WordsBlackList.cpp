/*
 * Brings the name and the list to the same form, trimmed and in lower case, and then compares them
 * entry by entry. The list is prepared on the first check and reused; the name is split into words
 * and also rejoined, because single words and phrases are matched differently.
 */
#include "library/util/WordsBlackList.h"

#include <algorithm>

namespace Orvalis::Utilities {

namespace {

constexpr std::string_view WHITESPACE = " \t\r\n\f\v";

std::string_view Trim(std::string_view text) {
    const size_t first = text.find_first_not_of(WHITESPACE);
    if (first == std::string_view::npos) {
        return {};
    }
    // The search from the end can't fail here, since a non-blank character was found. For " ab "
    // first is 1 and last is 2, giving length 2.
    return text.substr(first, text.find_last_not_of(WHITESPACE) - first + 1);
}

std::string Lower(std::string_view text) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
    return lower;
}

std::vector<std::string> SplitAtBlanks(std::string_view text) {
    std::vector<std::string> words;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find(' ', start);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        // A second blank in a row gives an empty piece, which is skipped: "a  b" yields "a" and
        // "b".
        if (end > start) {
            words.emplace_back(text.substr(start, end - start));
        }
        start = end + 1;
    }
    return words;
}

struct Entry {
    std::string text;
    bool isPhrase = false;
};

// The list trimmed and in lower case once, in its order.
const std::vector<Entry>& PreparedEntries() {
    // A local static is initialised once even when several threads make the first call together.
    static const std::vector<Entry> prepared = [] {
        std::vector<Entry> entries;
        entries.reserve(WordsBlackList::Entries().size());
        for (const std::string& entry : WordsBlackList::Entries()) {
            std::string text = Lower(Trim(entry));
            if (!text.empty()) {
                // Must be worked out before the move below, which may leave text empty.
                const bool isPhrase = text.find(' ') != std::string::npos;
                entries.push_back({std::move(text), isPhrase});
            }
        }
        return entries;
    }();
    return prepared;
}

} // namespace

bool WordsBlackList::IsBlackListed(std::string_view text) {
    const std::vector<std::string> words = SplitAtBlanks(Lower(Trim(text)));
    if (words.empty()) {
        return false;
    }
    // Phrases are looked for in the words joined by single blanks, so two blanks between words
    // cannot hide one.
    std::string joined = words.front();
    for (size_t i = 1; i < words.size(); ++i) {
        joined += ' ';
        joined += words[i];
    }
    for (const Entry& entry : PreparedEntries()) {
        // With the entries "a b" and "cd", the name "xa by" matches the phrase, while "xcd"
        // doesn't match the word.
        if (entry.isPhrase ? joined.find(entry.text) != std::string::npos
                           : std::find(words.begin(), words.end(), entry.text) != words.end()) {
            return true;
        }
    }
    return false;
}

} // namespace Orvalis::Utilities
