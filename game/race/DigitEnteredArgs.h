#pragma once

namespace Zintra {

// A digit the race took: the digit entered (the right one when the player asked for it) and
// whether it was right.
struct DigitEnteredArgs {
    int digit = 0;
    bool correct = false;
};

} // namespace Zintra
