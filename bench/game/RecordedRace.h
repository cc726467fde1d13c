#pragma once

#include "engine/Settings.h"
#include "engine/scene/Scene.h"

#include <filesystem>
#include <memory>

namespace Zintra {
class ZintraController;
}

namespace Bench {

// The whole game as a player runs it (every scene file of the game, its screens included), taken
// through the title and race-select screens by taps into a 1000-digit race, then typed on: the next
// digit of pi every few frames, always the same frames, so every run draws the very same race.
class RecordedRace {
public:
    RecordedRace(int width, int height, int framesPerKey);
    ~RecordedRace();
    RecordedRace(const RecordedRace&) = delete;
    RecordedRace& operator=(const RecordedRace&) = delete;

    static const std::filesystem::path& Assets();
    static const Engine::Settings& GameSettings();

    // One frame of simulation; a key before it every framesPerKey frames, a new race when one ends.
    void Step();

    Engine::Scene& Scene() { return *scene; }
    int Width() const { return width; }
    int Height() const { return height; }

private:
    void Tap(const char* button);
    void RunFrames(int count);

    int width;
    int height;
    int framesPerKey;
    std::filesystem::path data;
    std::unique_ptr<Engine::Scene> scene;
    Zintra::ZintraController* game = nullptr;
    long frame = 0;
};

} // namespace Bench
