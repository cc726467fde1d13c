/*
 * Defines the states that the controller's update and scene set-up switch on, with a printable
 * name for each. The names are found by using a state's value as an index, so the values must run
 * from 0 without gaps.
 */
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace Zintra {

// The controller's game states; the values are stable because saved and printed state uses them.
enum class GameStateEnum : std::int32_t {
    MainMenu = 0,
    FixedLengthRaceActive = 1,
    FixedLengthRaceComplete = 2,
    NewRaceRecordScreen = 3,
    QuibCustomization = 4,
    Training = 5
};

// In the order of the enum's values: a new state needs its name at the matching place and a larger
// array size.
inline constexpr std::array<std::string_view, 6> GAME_STATE_NAMES = {"MainMenu",
                                                                     "FixedLengthRaceActive",
                                                                     "FixedLengthRaceComplete",
                                                                     "NewRaceRecordScreen",
                                                                     "QuibCustomization",
                                                                     "Training"};

constexpr std::string_view GameStateName(GameStateEnum state) {
    // The index is not checked, so state must be one of the enumerators; a number cast from
    // elsewhere has to be tested first.
    return GAME_STATE_NAMES[static_cast<std::size_t>(state)];
}

} // namespace Zintra
