#include "engine/audio/WaitingAudioOutput.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

class RecordingOutput : public Engine::AudioOutput {
public:
    explicit RecordingOutput(std::vector<std::string>& calls) : calls(calls) {}
    void Play(size_t sound) override { calls.push_back("play " + std::to_string(sound)); }
    void StopAll() override { calls.push_back("stop all"); }
    void SetVolume(float volume) override { calls.push_back("volume " + std::to_string(volume)); }

private:
    std::vector<std::string>& calls;
};

TEST(WaitingAudioOutputTest, SoundsAskedForBeforeTheOutputArrivesStartWhenItDoes) {
    Engine::WaitingAudioOutput waiting;
    std::vector<std::string> calls;
    waiting.Play(3);
    waiting.SetVolume(0.25f);
    waiting.Play(1);
    waiting.Arrive(std::make_unique<RecordingOutput>(calls));
    // The volume goes first although it was set after sound 3, so waiting sounds start at the
    // right loudness.
    EXPECT_THAT(calls, ElementsAre("volume 0.250000", "play 3", "play 1"));
    calls.clear();
    waiting.Play(2);
    waiting.StopAll();
    EXPECT_THAT(calls, ElementsAre("play 2", "stop all"));
}

TEST(WaitingAudioOutputTest, StoppingBeforeItArrivesDropsWhatWaited) {
    Engine::WaitingAudioOutput waiting;
    std::vector<std::string> calls;
    waiting.Play(3);
    waiting.StopAll();
    waiting.Play(4);
    waiting.Arrive(std::make_unique<RecordingOutput>(calls));
    // Sound 3 was dropped by the stop, and the volume, never set here, arrives as full.
    EXPECT_THAT(calls, ElementsAre("volume 1.000000", "play 4"));
}

TEST(WaitingAudioOutputTest, OnlyTheFirstSoundsThatFitWaitTheRestAreDropped) {
    Engine::WaitingAudioOutput waiting;
    std::vector<std::string> calls;
    for (size_t i = 0; i < Engine::WaitingAudioOutput::MAX_WAITING + 5; ++i) {
        waiting.Play(i);
    }
    waiting.Arrive(std::make_unique<RecordingOutput>(calls));
    // One volume call plus the sounds that fitted; the last of those has index MAX_WAITING - 1, so
    // the five newest were refused.
    EXPECT_EQ(calls.size(), 1 + Engine::WaitingAudioOutput::MAX_WAITING);
    EXPECT_EQ(calls.back(), "play " + std::to_string(Engine::WaitingAudioOutput::MAX_WAITING - 1));
}

TEST(WaitingAudioOutputTest, WhenNoOutputCanBeMadeItStaysSilent) {
    Engine::WaitingAudioOutput waiting;
    waiting.Play(1);
    EXPECT_FALSE(waiting.HasArrived());
    // Null still counts as arrival, and the calls after it must do nothing instead of reaching
    // through the pointer.
    waiting.Arrive(nullptr);
    EXPECT_TRUE(waiting.HasArrived());
    waiting.Play(1);
    waiting.SetVolume(0.5f);
    waiting.StopAll();
}

} // namespace
