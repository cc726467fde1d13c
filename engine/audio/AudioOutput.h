#pragma once

#include <cstddef>

namespace Engine {

// Where the scene's sounds go: the platform's mixer, or a stand-in in tests. Sounds are known by
// their index in the names the output was connected with. Play is called from the frame: it must
// start the sound and return at once, without allocating.
class AudioOutput {
public:
    virtual ~AudioOutput() = default;

    virtual void Play(size_t sound) = 0;
    // Silences everything that is playing.
    virtual void StopAll() = 0;
    // 0 is silent, 1 the sounds as recorded.
    virtual void SetVolume(float volume) = 0;
};

} // namespace Engine
