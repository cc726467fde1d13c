#pragma once

#include "engine/rendering/TextRun.h"

#include <string>
#include <vector>

namespace Engine {

// A label's markup parsed into runs, parsed again only when the markup changes: labels are drawn
// and measured every frame, and most of them keep their text for many frames.
class ParsedRichText {
public:
    // The runs of this markup; the reference holds until the next call.
    const std::vector<TextRun>& Runs(const std::string& markup, bool baseBold);

private:
    std::string parsedMarkup;
    bool parsedBold = false;
    bool parsed = false;
    std::vector<TextRun> runs;
};

} // namespace Engine
