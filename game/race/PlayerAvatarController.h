#pragma once

#include "engine/scene/Component.h"

namespace Engine {
class Animator;
}

namespace Zintra {

// The running Quib's link to its animation controller: the game reports how fast the Quib runs,
// whether it is falling and whether the race is complete, and asks for the idle and trophy
// animations. Which poses follow is the controller's data; this class only fixes the names and how
// the running speed sets the playback speed. It does nothing on its own, on creation or per frame.
class PlayerAvatarController : public Engine::Component {
public:
    static constexpr const char* RUN_SPEED_PARAMETER = "RunSpeed";
    static constexpr const char* IS_FALLING_PARAMETER = "IsFalling";
    static constexpr const char* IS_RACE_COMPLETE_PARAMETER = "IsRaceComplete";
    static constexpr const char* IDLE_STATE = "idle";
    static constexpr const char* TROPHY_SCREEN_STATE = "trophy_screen";
    static constexpr const char* SPINNING_FALL_STATE = "spinning_fall";

    void DescribeFields(Engine::FieldVisitor& fields) override;

    // Sets "RunSpeed" and the playback speed: 1 up to 4, then rising by a quarter per unit of speed
    // to 4.5 at 18, and 4 above 18.
    void SetRunSpeed(float runspeed);
    void SetIsFalling(bool isFalling);
    void SetIsRaceComplete(bool isRaceComplete);
    [[nodiscard]] bool IsSpinningFallAnimationPlaying() const;
    // Starts "idle" unless it is already playing, so a running idle cycle is not restarted.
    void PlayIdleAnimation();
    void PlayTrophyScreenAnimation();

    [[nodiscard]] static float PlaybackSpeedFor(float runspeed);

protected:
    void Awake() override;

private:
    Engine::Animator* animator = nullptr;
};

} // namespace Zintra
