/*
 * Turns sound names into indexes for the output and keeps the latest ones in a ring buffer. Play
 * records an index and passes it on if an output is connected; TakeHistory turns the indexes back
 * into names and empties the ring.
 */
#include "engine/audio/Audio.h"

#include "engine/Log.h"

#include <algorithm>

namespace Engine {

void Audio::Connect(std::vector<std::string> soundNames, std::unique_ptr<AudioOutput> newOutput) {
    // The history holds indexes into the old names.
    TakeHistory();
    names = std::move(soundNames);
    indexes.clear();
    for (size_t i = 0; i < names.size(); ++i) {
        // emplace keeps the first index when a name occurs twice.
        indexes.emplace(names[i], i);
    }
    output = std::move(newOutput);
    // A volume set before connecting carries over to the new output.
    if (output != nullptr) {
        output->SetVolume(volume);
    }
}

void Audio::Play(std::string_view name) {
    if (!on) {
        return;
    }
    const auto found = indexes.find(name);
    if (found == indexes.end()) {
        if (reportedUnknown.find(name) == reportedUnknown.end()) {
            reportedUnknown.emplace(name);
            Log::Warning("Audio: there is no sound named " + std::string(name) + ".");
        }
        return;
    }
    // A full ring gives up its oldest entry: with historyStart at 255, it moves to 0, the count
    // falls to 255, and the write lands on (0 + 255) % 256 = 255, the slot just freed.
    if (historyCount == HISTORY_SIZE) {
        historyStart = (historyStart + 1) % HISTORY_SIZE;
        --historyCount;
        ++historyDropped;
    }
    history[(historyStart + historyCount) % HISTORY_SIZE] = found->second;
    ++historyCount;
    if (output != nullptr) {
        output->Play(found->second);
    }
}

void Audio::PlayButtonSound() {
    if (!buttonSound.empty()) {
        Play(buttonSound);
    }
}

void Audio::SetOn(bool value) {
    on = value;
    if (!on && output != nullptr) {
        output->StopAll();
    }
}

void Audio::SetVolume(float value) {
    volume = std::clamp(value, 0.0f, 1.0f);
    if (output != nullptr) {
        output->SetVolume(volume);
    }
}

Audio::Played Audio::TakeHistory() {
    Played played;
    played.dropped = historyDropped;
    for (size_t i = 0; i < historyCount; ++i) {
        played.names.push_back(names[history[(historyStart + i) % HISTORY_SIZE]]);
    }
    historyStart = historyCount = historyDropped = 0;
    return played;
}

} // namespace Engine
