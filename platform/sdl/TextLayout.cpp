/*
 * Breaks runs of text into lines of measured pieces, all within the constructor. One pass over the
 * characters hands finished words to AddWord and line breaks to NewLine, both of which work on the
 * last line. Align comes at the end, because lines can be placed only once the widest is known.
 * There is at least one line, even for no runs.
 */
#include "platform/sdl/TextLayout.h"

#include <algorithm>

namespace Engine::Sdl {

TextLayout::TextLayout(FontLibrary& fonts, const DrawRuns& runs, const TextLayoutOptions& options)
    : fonts(fonts), runs(runs), options(options) {
    lineHeight = TTF_FontLineSkip(fonts.Get(options.pixelSize, false));
    lines.emplace_back();
    for (size_t run = 0; run < runs.size(); ++run) {
        // Both start afresh with each run, so a change of run ends a word and the line may wrap
        // there without a space.
        std::string spaces;
        std::string word;
        for (char character : runs[run].text) {
            if (character == '\n') {
                if (!word.empty() || !spaces.empty()) {
                    AddWord(run, spaces, word);
                }
                spaces.clear();
                word.clear();
                NewLine();
            } else if (character == ' ') {
                if (!word.empty()) {
                    AddWord(run, spaces, word);
                    spaces.clear();
                    word.clear();
                }
                spaces += character;
            } else {
                word += character;
            }
        }
        if (!word.empty() || !spaces.empty()) {
            AddWord(run, spaces, word);
        }
    }
    Align(options.alignment);
}

int TextLayout::Measure(size_t run, const std::string& text) const {
    int measured = 0;
    if (!text.empty()) {
        TTF_SizeUTF8(fonts.Get(options.pixelSize, runs[run].bold), text.c_str(), &measured, nullptr);
    }
    return measured;
}

void TextLayout::AddWord(size_t run, const std::string& spaceBefore, const std::string& word) {
    Line& line = lines.back();
    const bool extendsLast = !line.pieces.empty() && line.pieces.back().run == run;
    const int widthBefore = line.width - (extendsLast ? line.pieces.back().width : 0);
    // Joined text is measured whole, since kerning can make it differ from the sum of its parts.
    std::string text = (extendsLast ? line.pieces.back().text : std::string()) + spaceBefore + word;
    const int newWidth = widthBefore + Measure(run, text);
    // Spaces without a word do not wrap, and a line without pieces takes its word however wide it
    // is.
    if (options.wrapWidth > 0 && newWidth > options.wrapWidth && !line.pieces.empty() && !word.empty()) {
        NewLine();
        // The space that the break replaced is not drawn at the start of the next line.
        lines.back().pieces.push_back({run, word, 0, Measure(run, word)});
        lines.back().width = lines.back().pieces.back().width;
        return;
    }
    if (extendsLast) {
        line.pieces.back().text = std::move(text);
        line.pieces.back().width = newWidth - widthBefore;
    } else {
        line.pieces.push_back({run, std::move(text), 0, newWidth - widthBefore});
    }
    line.width = newWidth;
}

// Growing the list may move its lines, so a Line reference taken earlier must not be used
// afterwards.
void TextLayout::NewLine() {
    width = std::max(width, lines.back().width);
    lines.emplace_back();
}

void TextLayout::Align(HorizontalAlignment alignment) {
    // The last line was not closed by NewLine, so its width is counted here.
    width = std::max(width, lines.back().width);
    for (Line& line : lines) {
        int x = 0;
        if (alignment == HorizontalAlignment::Center) {
            // A line of 60 in a width of 100 starts at 20, or at 40 when aligned right.
            x = (width - line.width) / 2;
        } else if (alignment == HorizontalAlignment::Right) {
            x = width - line.width;
        }
        for (Piece& piece : line.pieces) {
            piece.x = x;
            x += piece.width;
        }
    }
}

} // namespace Engine::Sdl
