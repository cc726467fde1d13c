#pragma once

#include "engine/rendering/TextRun.h"

#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// Splits rich-text markup into styled runs; shared by the renderer and the text
// measurer so both see the same characters.
//
// Understood tags: <color=#RRGGBB>, <color=#RRGGBBAA>, <color=NAME> (with or
// without quotes around the value), </color>, <b>, </b>. Tags nest. Anything
// that is not one of these tags (an unknown tag, a lone "<", a bad colour) is
// kept as literal text, so no input is ever lost from the label.
class RichText {
public:
    // baseBold: the label's own bold flag, which <b> adds to.
    static std::vector<TextRun> Parse(std::string_view markup, bool baseBold = false);
    // The same into runs, reusing their storage: a label that changes every frame parses without
    // allocating once its runs have grown to fit.
    static void Parse(std::string_view markup, bool baseBold, std::vector<TextRun>& runs);
    // The characters that are drawn, without any tags.
    static std::string PlainText(std::string_view markup);
};

} // namespace Engine
