#pragma once

#include "engine/audio/AudioOutput.h"

#include <array>
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// The scene's sound service: the game plays a sound by its name and goes on; the output mixes it
// with whatever is still playing. It can be switched off (nothing sounds, what plays stops) and
// keeps the names of the latest sounds that sounded, for scripts that check them.
//
// Until names are connected every sound asked for is only reported; names connected without an
// output are played into the history alone, as tests and silent machines need.
class Audio {
public:
    // The latest sounds kept for TakeHistory; older ones are dropped and counted.
    static constexpr size_t HISTORY_SIZE = 256;
    static constexpr float DEFAULT_VOLUME = 1.0f;

    Audio() = default;
    Audio(const Audio&) = delete;
    Audio& operator=(const Audio&) = delete;

    // The sounds the output knows, by index; replaces any output connected before.
    void Connect(std::vector<std::string> soundNames, std::unique_ptr<AudioOutput> output);

    // Starts the sound once; does nothing while switched off. An unknown name is a set-up error,
    // reported once per name.
    void Play(std::string_view name);

    // The sound every button makes when clicked (empty: none), set by the game.
    void SetButtonSound(std::string name) { buttonSound = std::move(name); }
    void PlayButtonSound();

    [[nodiscard]] bool IsOn() const { return on; }
    void SetOn(bool value);
    // Clamped to 0…1.
    [[nodiscard]] float Volume() const { return volume; }
    void SetVolume(float value);

    // The names of the sounds played since the last call, oldest first, and how many older ones
    // no longer fitted.
    struct Played {
        std::vector<std::string> names;
        size_t dropped = 0;
    };
    Played TakeHistory();

private:
    std::vector<std::string> names;
    // Looked up by the caller's view, so playing allocates nothing.
    std::map<std::string, size_t, std::less<>> indexes;
    std::unique_ptr<AudioOutput> output;
    std::set<std::string, std::less<>> reportedUnknown;
    std::string buttonSound;
    bool on = true;
    float volume = DEFAULT_VOLUME;

    std::array<size_t, HISTORY_SIZE> history{};
    size_t historyStart = 0;
    size_t historyCount = 0;
    size_t historyDropped = 0;
};

} // namespace Engine
