#pragma once

#include "engine/audio/AudioOutput.h"

#include <array>
#include <cstddef>
#include <memory>

namespace Engine {

// Stands in for an output that is still being made (its library loads after the first frame): the
// sounds asked for meanwhile start when it arrives, so a sound the first screen starts with is heard,
// late, rather than lost. Without an output (making it failed) it stays silent.
class WaitingAudioOutput : public AudioOutput {
public:
    // Sounds asked for before the output arrives beyond these are dropped: more could not be told apart.
    static constexpr size_t MAX_WAITING = 16;

    // On the frame's thread. Null: there will be no output.
    void Arrive(std::unique_ptr<AudioOutput> output);
    [[nodiscard]] bool HasArrived() const { return arrived; }

    void Play(size_t sound) override;
    void StopAll() override;
    void SetVolume(float volume) override;

private:
    std::unique_ptr<AudioOutput> output;
    bool arrived = false;
    std::array<size_t, MAX_WAITING> waiting{};
    size_t waitingCount = 0;
    float volume = 1.0f;
};

} // namespace Engine
