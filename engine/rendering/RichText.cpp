/*
 * Turns markup into styled runs in one pass over its characters. Tags only change the parser's
 * current style, a bold depth and a stack of colours, and each character that is not part of a tag
 * is appended under that style. The public entry points all go through the same parser, so plain
 * text and drawn text agree.
 */
#include "engine/rendering/RichText.h"

#include <array>
#include <cctype>
#include <utility>

namespace Engine {
namespace {

struct NamedColor {
    std::string_view name;
    std::string_view hex;
};

// Looked up with a lowercased name, so entries must be lowercase, and each hex must be well formed
// because FromHex throws on a bad one.
constexpr std::array NAMED_COLORS{
    NamedColor{"black", "#000000"},  NamedColor{"white", "#FFFFFF"},  NamedColor{"red", "#FF0000"},
    NamedColor{"green", "#00FF00"},  NamedColor{"blue", "#0000FF"},   NamedColor{"yellow", "#FFFF00"},
    NamedColor{"orange", "#FF8000"}, NamedColor{"purple", "#A020F0"}, NamedColor{"grey", "#808080"},
    NamedColor{"gray", "#808080"},
};

std::string Lowercase(std::string_view text) {
    std::string result(text);
    for (char& c : result) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return result;
}

std::optional<Color> ParseColorValue(std::string_view value) {
    // The length check stops a lone quote character from counting as both its opening and closing
    // quote.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front()) {
        value = value.substr(1, value.size() - 2);
    }
    if (!value.empty() && value.front() == '#') {
        return Color::TryFromHex(value);
    }
    const std::string name = Lowercase(value);
    for (const NamedColor& named : NAMED_COLORS) {
        if (named.name == name) {
            return Color::FromHex(named.hex);
        }
    }
    return std::nullopt;
}

class Parser {
public:
    Parser(bool baseBold, std::vector<TextRun>& runs) : baseBold(baseBold), runs(runs) {}

    void Run(std::string_view markup) {
        size_t i = 0;
        while (i < markup.size()) {
            if (markup[i] == '<') {
                const size_t close = markup.find('>', i);
                // When the text up to '>' is no tag, only the '<' becomes literal and scanning
                // resumes right after it. In "a < b <b>c" the first '<' fails that way, and the
                // real <b> is still found.
                if (close != std::string_view::npos && ApplyTag(markup.substr(i + 1, close - i - 1))) {
                    i = close + 1;
                    continue;
                }
            }
            Append(markup[i]);
            ++i;
        }
        // Drops runs left over from a longer earlier parse; empty markup leaves no runs.
        runs.resize(used);
    }

private:
    // Returns false when the text between < and > is not a tag we understand.
    bool ApplyTag(std::string_view tag) {
        const std::string lower = Lowercase(tag);
        if (lower == "b") {
            ++boldDepth;
            return true;
        }
        // A depth rather than a flag, so in "<b><b>x</b>y</b>" the y is still bold. A closing tag
        // with nothing open is swallowed without effect, and the depth stays at zero.
        if (lower == "/b") {
            if (boldDepth > 0) {
                --boldDepth;
            }
            return true;
        }
        if (lower == "/color") {
            if (!colors.empty()) {
                colors.pop_back();
            }
            return true;
        }
        if (lower.rfind("color=", 0) == 0) {
            const std::optional<Color> color = ParseColorValue(tag.substr(6));
            // A bad colour pushes nothing and makes the whole tag literal text.
            if (!color) {
                return false;
            }
            colors.push_back(*color);
            return true;
        }
        return false;
    }

    void Append(char c) {
        const std::optional<Color> color =
            colors.empty() ? std::nullopt : std::optional<Color>(colors.back());
        const bool bold = baseBold || boldDepth > 0;
        // A run starts only when a character arrives in a new style, so "a<b></b>b" stays one run
        // and no run is ever empty.
        if (used == 0 || runs[used - 1].color != color || runs[used - 1].bold != bold) {
            if (used == runs.size()) {
                runs.emplace_back();
            }
            // The slot may hold a run from an earlier parse, so its text, colour and bold flag
            // must all be set again.
            TextRun& run = runs[used++];
            run.text.clear();
            run.color = color;
            run.bold = bold;
        }
        runs[used - 1].text += c;
    }

    bool baseBold;
    int boldDepth = 0;
    std::vector<Color> colors;
    std::vector<TextRun>& runs;
    // Runs of this markup so far; those after them are storage kept from an earlier parse.
    size_t used = 0;
};

} // namespace

std::vector<TextRun> RichText::Parse(std::string_view markup, bool baseBold) {
    std::vector<TextRun> runs;
    Parse(markup, baseBold, runs);
    return runs;
}

// The markup must not view text inside runs, which is overwritten while the markup is being read.
void RichText::Parse(std::string_view markup, bool baseBold, std::vector<TextRun>& runs) {
    Parser(baseBold, runs).Run(markup);
}

std::string RichText::PlainText(std::string_view markup) {
    std::string plain;
    for (const TextRun& run : Parse(markup)) {
        plain += run.text;
    }
    return plain;
}

} // namespace Engine
