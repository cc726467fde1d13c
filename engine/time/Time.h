#pragma once

namespace Engine {

// Frame time of the scene. Everything advances only through Advance(), once a frame, so a headless run
// that feeds simulated deltas is fully deterministic. Scaled ("game") time stops at time scale 0;
// real time never does.
class Time {
public:
    static constexpr float DEFAULT_FIXED_DELTA_TIME = 0.02f;

    // Seconds of game time of the current frame (the real delta times the time scale).
    float DeltaTime() const { return deltaTime; }
    float UnscaledDeltaTime() const { return unscaledDeltaTime; }
    float TimeScale() const { return timeScale; }
    // Negative scales are treated as 0.
    void SetTimeScale(float scale);
    // Game seconds since the first frame (a member cannot share the class's name, hence not "Time").
    float ScaledTime() const { return static_cast<float>(time); }
    double ScaledTimeAsDouble() const { return time; }
    float RealtimeSinceStartup() const { return static_cast<float>(realtime); }
    double RealtimeAsDouble() const { return realtime; }
    // The number of the current frame: 1 during the first frame, 0 before it.
    int FrameCount() const { return frameCount; }
    float FixedDeltaTime() const { return fixedDeltaTime; }
    void SetFixedDeltaTime(float seconds) { fixedDeltaTime = seconds; }

    // Starts a new frame that lasted unscaledDeltaSeconds of real time (negative counts as 0).
    void Advance(float unscaledDeltaSeconds);

private:
    float deltaTime = 0.0f;
    float unscaledDeltaTime = 0.0f;
    float timeScale = 1.0f;
    float fixedDeltaTime = DEFAULT_FIXED_DELTA_TIME;
    // Sums are kept in double so hours of small steps do not drift.
    double time = 0.0;
    double realtime = 0.0;
    int frameCount = 0;
};

} // namespace Engine
