#include "game/sound/SoundCues.h"

namespace Zintra {

std::optional<std::string_view> SoundCues::DigitNote(int digit) {
    if (digit < 0 || digit >= static_cast<int>(DIGIT_NOTES.size())) {
        return std::nullopt;
    }
    return DIGIT_NOTES[static_cast<size_t>(digit)];
}

bool SoundCues::PassesTickFlag(int flagsBefore, int flagsNow, int every) {
    if (every < 1 || flagsNow <= flagsBefore || flagsNow < every) {
        return false;
    }
    // Counts below zero (the start lies behind the first flag) have no tick flag to pass.
    const int before = flagsBefore < 0 ? 0 : flagsBefore;
    return flagsNow / every > before / every;
}

std::optional<std::string_view> SoundCues::ForStateChange(GameStateEnum before, GameStateEnum now) {
    if (before == now) {
        return std::nullopt;
    }
    switch (now) {
    case GameStateEnum::FixedLengthRaceComplete:
        // The results shown after the trophy screen are the same state again, not a new finish.
        if (before == GameStateEnum::FixedLengthRaceActive) {
            return FINISH;
        }
        return std::nullopt;
    case GameStateEnum::NewRaceRecordScreen:
        return RECORD;
    default:
        return std::nullopt;
    }
}

} // namespace Zintra
