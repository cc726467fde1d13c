#pragma once

#include "platform/sdl/DrawRun.h"
#include "platform/sdl/FontLibrary.h"

#include <string>
#include <vector>

namespace Engine::Sdl {

// Lines of styled text broken at newlines and, given a wrap width, between words; each line made of
// pieces that share one run's style, placed by the horizontal alignment within the widest line.
// A word wider than the wrap width stays whole on its own line rather than being cut.
class TextLayout {
public:
    struct Piece {
        size_t run = 0;
        std::string text;
        int x = 0;
        int width = 0;
    };
    struct Line {
        std::vector<Piece> pieces;
        int width = 0;
    };

    TextLayout(FontLibrary& fonts, const DrawRuns& runs, const TextLayoutOptions& options);

    const std::vector<Line>& Lines() const { return lines; }
    int Width() const { return width; }
    int Height() const { return static_cast<int>(lines.size()) * lineHeight; }
    int LineHeight() const { return lineHeight; }
    bool IsEmpty() const { return width == 0; }

private:
    int Measure(size_t run, const std::string& text) const;
    void AddWord(size_t run, const std::string& spaceBefore, const std::string& word);
    void NewLine();
    void Align(HorizontalAlignment alignment);

    FontLibrary& fonts;
    const DrawRuns& runs;
    TextLayoutOptions options;
    std::vector<Line> lines;
    int width = 0;
    int lineHeight = 0;
};

} // namespace Engine::Sdl
