#pragma once

namespace Zintra {

// What a race that has just run out leaves behind for its results: the controller's race fields
// at the moment the clock stopped.
struct FinishedRace {
    // The perfect-pi race, which ends at its first mistake.
    bool isPerfectPi = false;
    // The length the player chose (-1 in the perfect-pi race) and the flag the course ended at.
    int raceLength = 0;
    int raceFinishLine = 0;
    float elapsedRaceTime = 0;
    int largestCorrectSequence = 0;
    float largestCorrectSequenceElapsedTime = 0;
};

} // namespace Zintra
