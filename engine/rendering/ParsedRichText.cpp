/*
 * Keeps the last parse, keyed by markup and base bold flag, and refills the same vector when
 * either one changes.
 */
#include "engine/rendering/ParsedRichText.h"

#include "engine/rendering/RichText.h"

namespace Engine {

const std::vector<TextRun>& ParsedRichText::Runs(const std::string& markup, bool baseBold) {
    if (!parsed || markup != parsedMarkup || baseBold != parsedBold) {
        RichText::Parse(markup, baseBold, runs);
        parsedMarkup = markup;
        parsedBold = baseBold;
        parsed = true;
    }
    return runs;
}

} // namespace Engine
