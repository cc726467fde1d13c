#pragma once

namespace Zintra {

// The state of the race under way, or of the last one, as the controller steps it frame by frame.
// One record, so a reset starts a race in one assignment and no field is forgotten.
struct RaceState {
    int currentRaceLength = 0;
    int currentRaceFinishLine = 0;
    float currentPlayerPosition = 0.0f;
    float currentRunSpeed = 0.0f;
    int currentPiDigit = 1;
    int totalCorrectInputs = 0;
    int currentSequenceLength = 0;
    int largestCorrectSequence = 0;
    // The clocks add up one frame at a time; in single precision an hour's race lost seconds.
    double currentCorrectSequenceElapsedTime = 0.0;
    double largestCorrectSequenceElapsedTime = 0.0;
    double elapsedRaceTime = 0.0;
    int errorCount = 0;
    bool isFalling = false;
    float lastDelta = 0.0f;
    bool gameInProgress = true;
    bool timerStarted = false;
    bool gamePaused = false;
    bool raceIsComplete = false;

    // A race over maxFlags digits, its runner at startPosition, nothing typed yet.
    static RaceState Starting(int maxFlags, float startPosition) {
        RaceState race;
        race.currentRaceLength = race.currentRaceFinishLine = maxFlags;
        race.currentPlayerPosition = startPosition;
        return race;
    }
};

} // namespace Zintra
