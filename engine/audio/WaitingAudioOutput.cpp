/*
 * Forwards sound requests to the real output once it has come; until then `Play` queues them, and
 * `Arrive` replays the queue in order.
 */
#include "engine/audio/WaitingAudioOutput.h"

namespace Engine {

void WaitingAudioOutput::Arrive(std::unique_ptr<AudioOutput> arriving) {
    output = std::move(arriving);
    arrived = true;
    if (output != nullptr) {
        // Volume goes first, so the replayed sounds start at the level last set.
        output->SetVolume(volume);
        for (size_t i = 0; i < waitingCount; ++i) {
            output->Play(waiting[i]);
        }
    }
    waitingCount = 0;
}

void WaitingAudioOutput::Play(size_t sound) {
    if (output != nullptr) {
        output->Play(sound);
    } else if (!arrived && waitingCount < MAX_WAITING) {
        waiting[waitingCount++] = sound;
    }
}

void WaitingAudioOutput::StopAll() {
    // Also forgets queued sounds, or they would start on arrival despite the stop.
    waitingCount = 0;
    if (output != nullptr) {
        output->StopAll();
    }
}

void WaitingAudioOutput::SetVolume(float value) {
    volume = value;
    if (output != nullptr) {
        output->SetVolume(volume);
    }
}

} // namespace Engine
