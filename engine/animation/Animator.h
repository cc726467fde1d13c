#pragma once

#include "engine/animation/AnimatorController.h"
#include "engine/scene/Component.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class SpriteRenderer;

// Plays an animation controller (see AnimatorController) on the children of its object: the current
// state's clip poses them every frame, and parameters set by the game switch states through the
// controller's transitions. Time is the scene's scaled frame time times `speed` times the state's
// own speed, so a time scale of 0 freezes it. The animated object itself is never moved, so the game
// stays free to place it.
//
// Objects named by the clips are found before the first frame (a missing one is reported once and its
// tracks are skipped) and must live as long as the animator: hide parts, do not destroy them. Values a
// state's clip does not animate go back to how they were before the first frame, except sprites, which keep
// whatever they show. Steady frames allocate nothing.
class Animator : public Component {
public:
    // The controller file: a path under the asset folder ("animations/quib.json") or absolute.
    std::string controller;
    // The overall playback speed; negative plays as 0.
    float speed = 1.0f;

    void DescribeFields(FieldVisitor& fields) override;

    // Unknown names and wrong types are logged and ignored; getters then return 0 / false. The
    // controller loads on creation or on the first Set or Play; until then no state or parameter exists.
    void SetFloat(std::string_view name, float value);
    void SetBool(std::string_view name, bool value);
    [[nodiscard]] float GetFloat(std::string_view name) const;
    [[nodiscard]] bool GetBool(std::string_view name) const;

    // Loads and binds the controller now, for an object kept hidden to be shown later (a pool's
    // template), so that its first appearance reads no file.
    void LoadAhead();

    // Starts the state from its beginning, even when it is the current state.
    void Play(std::string_view stateName);
    // Empty when no controller is set.
    [[nodiscard]] const std::string& CurrentStateName() const;
    [[nodiscard]] bool IsInState(std::string_view stateName) const;
    // Lengths of the current clip played since the state started (past 1 for a looping state).
    [[nodiscard]] float NormalizedTime() const;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    struct Binding {
        SceneObject* object = nullptr;
        SpriteRenderer* renderer = nullptr;
        AnimatedProperty property = AnimatedProperty::PositionX;
        float rest = 0.0f;
    };

    // Loads the controller on first need; throws AnimatorControllerError for a broken file.
    bool EnsureLoaded();
    int Parameter(std::string_view name, AnimatorParameterType type) const;
    void Bind();
    int BindingFor(const std::string& path, AnimatedProperty property);
    void EnterState(int index, float blendSeconds = 0.0f);
    float StateRate() const;
    bool ConditionsHold(const AnimatorTransition& transition) const;
    void TakeTransition();
    void ApplyPose();

    std::shared_ptr<const AnimatorController> loaded;
    std::vector<float> values;
    int state = -1;
    double stateTime = 0.0;
    bool bound = false;
    std::vector<Binding> bindings;
    // trackBindings[clip][track]: the binding that track drives, or -1 when its object is missing.
    std::vector<std::vector<int>> trackBindings;
    // Reused each frame: the value every numeric binding gets.
    std::vector<float> pose;
    // A transition with a duration blends from the pose it left.
    std::vector<float> blendFrom;
    float blendDuration = 0.0f;
    float blendElapsed = 0.0f;
};

} // namespace Engine
