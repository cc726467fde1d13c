#pragma once

#include "game/GameStateEnum.h"

#include <array>
#include <optional>
#include <string_view>

namespace Zintra {

// Which of the game's sounds answers what happened. The digits 0-9 each have a note of one scale,
// so a run of digits plays as a tune; everything else has a sound of its own.
class SoundCues {
public:
    static constexpr std::array<std::string_view, 10> DIGIT_NOTES = {
        "digit-0", "digit-1", "digit-2", "digit-3", "digit-4",
        "digit-5", "digit-6", "digit-7", "digit-8", "digit-9"};
    static constexpr std::string_view MISTAKE = "mistake";
    static constexpr std::string_view FALL = "fall";
    static constexpr std::string_view FLAG_TICK = "flag-tick";
    static constexpr std::string_view CLICK = "click";
    static constexpr std::string_view FINISH = "finish";
    static constexpr std::string_view RECORD = "record";
    static constexpr std::string_view UFO = "ufo";
    static constexpr std::string_view RUNNING_BEAR = "running-bear";
    static constexpr std::string_view POPUP_BEAR = "popup-bear";
    static constexpr int FLAGS_PER_TICK = 10;

    // The note of a digit 0-9; none for anything else.
    [[nodiscard]] static std::optional<std::string_view> DigitNote(int digit);
    // Whether running from one flag count to another passes a flag numbered a multiple of every
    // (the first counts are 1, 2, …; running back, as a new race does, passes none).
    [[nodiscard]] static bool PassesTickFlag(int flagsBefore, int flagsNow, int every = FLAGS_PER_TICK);
    // The fanfare of arriving in a state: a race just finished, and the bigger one of the trophy
    // screen.
    [[nodiscard]] static std::optional<std::string_view> ForStateChange(GameStateEnum before,
                                                                        GameStateEnum now);
};

} // namespace Zintra
