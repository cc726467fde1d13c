/*
 * Runs a controller's state machine and writes the resulting pose to scene objects. Loading fills
 * the parameter values and enters the default state; binding then resolves each track to an object
 * and property and records the rest values. Each Update advances the clocks, takes at most one
 * transition and applies the current state's clip, blended from the previous pose where the
 * transition has a duration. Parameters, states, clips and bindings are all addressed by index, so
 * `values`, `pose` and `trackBindings` must keep the order of the lists they mirror.
 */
#include "engine/animation/Animator.h"

#include "engine/Log.h"
#include "engine/animation/AnimatorControllerLibrary.h"
#include "engine/rendering/SpriteRenderer.h"
#include "engine/time/Time.h"

#include <algorithm>
#include <cmath>

namespace Engine {
namespace {

// Supplies the rest value of a new binding. A sprite has no numeric value, so it gets 0, which
// ApplyPose never writes.
float ReadProperty(const SceneObject& object, AnimatedProperty property) {
    switch (property) {
    case AnimatedProperty::PositionX:
        return object.LocalPosition().x;
    case AnimatedProperty::PositionY:
        return object.LocalPosition().y;
    case AnimatedProperty::Rotation:
        return object.LocalRotation();
    case AnimatedProperty::ScaleX:
        return object.LocalScale().x;
    case AnimatedProperty::ScaleY:
        return object.LocalScale().y;
    case AnimatedProperty::Sprite:
        break;
    }
    return 0.0f;
}

// The setters take whole vectors, so one component is changed in a copy of the current value.
// Separate x and y tracks on one object therefore keep each other's result.
void WriteProperty(SceneObject& object, AnimatedProperty property, float value) {
    Vector3 position = object.LocalPosition();
    Vector3 scale = object.LocalScale();
    switch (property) {
    case AnimatedProperty::PositionX:
        position.x = value;
        object.SetLocalPosition(position);
        break;
    case AnimatedProperty::PositionY:
        position.y = value;
        object.SetLocalPosition(position);
        break;
    case AnimatedProperty::Rotation:
        object.SetLocalRotation(value);
        break;
    case AnimatedProperty::ScaleX:
        scale.x = value;
        object.SetLocalScale(scale);
        break;
    case AnimatedProperty::ScaleY:
        scale.y = value;
        object.SetLocalScale(scale);
        break;
    case AnimatedProperty::Sprite:
        break;
    }
}

} // namespace

void Animator::DescribeFields(FieldVisitor& fields) {
    fields.Field("controller", controller);
    fields.Field("speed", speed);
}

void Animator::Awake() {
    EnsureLoaded();
}

void Animator::Start() {
    // A controller named after Awake (an animator added from code) loads here.
    LoadAhead();
}

// Binding records the rest values, so the children should exist and stand in their rest pose by
// the time this runs.
void Animator::LoadAhead() {
    if (EnsureLoaded()) {
        Bind();
    }
}

// Loads once: after a success, changing `controller` has no effect. If Get throws, `loaded` stays
// null and the next call tries again.
bool Animator::EnsureLoaded() {
    if (loaded) {
        return true;
    }
    if (controller.empty()) {
        return false;
    }
    loaded = AnimatorControllerLibrary::Get(controller);
    // values[i] belongs to Parameters()[i]; bools are kept as 1 or 0 in the same list.
    values.clear();
    for (const AnimatorParameter& parameter : loaded->Parameters()) {
        values.push_back(parameter.defaultValue);
    }
    EnterState(loaded->DefaultState());
    return true;
}

// Returns the index into `values`, or -1 after logging. With no controller loaded the index is -1,
// and the test stops before it touches `loaded`.
int Animator::Parameter(std::string_view name, AnimatorParameterType type) const {
    const int index = loaded ? loaded->FindParameter(name) : -1;
    if (index < 0 || loaded->Parameters()[static_cast<size_t>(index)].type != type) {
        Log::Warning("Animator: " + Owner().Path() + " has no " +
                     (type == AnimatorParameterType::Float ? "float" : "bool") + " parameter \"" +
                     std::string(name) + "\"");
        return -1;
    }
    return index;
}

void Animator::SetFloat(std::string_view name, float value) {
    EnsureLoaded();
    if (const int index = Parameter(name, AnimatorParameterType::Float); index >= 0) {
        values[static_cast<size_t>(index)] = value;
    }
}

void Animator::SetBool(std::string_view name, bool value) {
    EnsureLoaded();
    if (const int index = Parameter(name, AnimatorParameterType::Bool); index >= 0) {
        values[static_cast<size_t>(index)] = value ? 1.0f : 0.0f;
    }
}

float Animator::GetFloat(std::string_view name) const {
    const int index = Parameter(name, AnimatorParameterType::Float);
    return index >= 0 ? values[static_cast<size_t>(index)] : 0.0f;
}

bool Animator::GetBool(std::string_view name) const {
    const int index = Parameter(name, AnimatorParameterType::Bool);
    return index >= 0 && values[static_cast<size_t>(index)] != 0.0f;
}

// Enters the state without a blend, which also ends a blend still running.
void Animator::Play(std::string_view stateName) {
    EnsureLoaded();
    const int index = loaded ? loaded->FindState(stateName) : -1;
    if (index < 0) {
        Log::Warning("Animator: " + Owner().Path() + " has no state \"" + std::string(stateName) + "\"");
        return;
    }
    EnterState(index);
}

const std::string& Animator::CurrentStateName() const {
    static const std::string none;
    return state >= 0 ? loaded->States()[static_cast<size_t>(state)].name : none;
}

bool Animator::IsInState(std::string_view stateName) const {
    return state >= 0 && CurrentStateName() == stateName;
}

// 0.6 seconds into a 0.4 second clip gives 1.5. A clip without length counts as played once, so an
// exit time of 1 is met at once.
float Animator::NormalizedTime() const {
    if (state < 0) {
        return 0.0f;
    }
    const AnimatorState& current = loaded->States()[static_cast<size_t>(state)];
    const float length = loaded->Clips()[static_cast<size_t>(current.clip)].length;
    return length > 0.0f ? static_cast<float>(stateTime / length) : 1.0f;
}

void Animator::EnterState(int index, float blendSeconds) {
    state = index;
    stateTime = 0.0;
    // Before Bind there is no pose to start from, so the state is entered without a blend.
    blendDuration = bound ? blendSeconds : 0.0f;
    blendElapsed = 0.0f;
    if (blendDuration > 0.0f) {
        // The pose last written is where the blend starts.
        blendFrom = pose;
    }
}

// Runs once, after loading. Every clip is bound up front, so a later state change looks up no
// objects.
void Animator::Bind() {
    if (bound || !loaded) {
        return;
    }
    bound = true;
    for (const AnimationClip& clip : loaded->Clips()) {
        std::vector<int>& tracks = trackBindings.emplace_back();
        for (const AnimationTrack& track : clip.tracks) {
            tracks.push_back(BindingFor(track.path, track.property));
        }
    }
    // Starting from the rest values gives a transition taken in the very first Update, before any
    // ApplyPose, a full pose to blend from.
    pose.clear();
    for (const Binding& binding : bindings) {
        pose.push_back(binding.rest);
    }
    // Lets EnterState copy the pose later without allocating.
    blendFrom.reserve(pose.size());
}

// Returns the one binding shared by all tracks that drive the same property of the same object, in
// whichever clip, so each such value has a single slot in `pose`. Creates the binding on first
// use.
int Animator::BindingFor(const std::string& path, AnimatedProperty property) {
    for (size_t i = 0; i < bindings.size(); ++i) {
        const Binding& binding = bindings[i];
        if (binding.property == property && binding.object != nullptr &&
            (path.empty() ? binding.object == &Owner() : binding.object == Owner().FindChild(path))) {
            return static_cast<int>(i);
        }
    }
    SceneObject* object = path.empty() ? &Owner() : Owner().FindChild(path);
    if (object == nullptr) {
        Log::Warning("Animator: " + Owner().Path() + " has no child \"" + path + "\" animated by " +
                     loaded->FileName());
        return -1;
    }
    // Bind runs before the first pose is written, so this reads the value the object had before
    // animation.
    Binding binding{object, nullptr, property, ReadProperty(*object, property)};
    if (property == AnimatedProperty::Sprite) {
        binding.renderer = object->GetComponent<SpriteRenderer>();
        if (binding.renderer == nullptr) {
            Log::Warning("Animator: " + object->Path() + " has no SpriteRenderer for the sprites of " +
                         loaded->FileName());
            return -1;
        }
    }
    // Added only once the object and any needed renderer are found, so ApplyPose can use both
    // pointers unchecked.
    bindings.push_back(binding);
    return static_cast<int>(bindings.size()) - 1;
}

// Clip seconds per scene second. With scale 0.25 and max 1, a parameter of 3 gives a factor of
// 0.75, while 8 gives 2 and is capped to 1. A max of 0 or less means no cap.
float Animator::StateRate() const {
    const AnimatorState& current = loaded->States()[static_cast<size_t>(state)];
    float rate = std::max(speed, 0.0f) * current.speed;
    if (current.speedParameter != AnimatorState::NO_PARAMETER) {
        float factor = values[static_cast<size_t>(current.speedParameter)] * current.speedParameterScale;
        if (current.speedParameterMax > 0.0f) {
            factor = std::min(factor, current.speedParameterMax);
        }
        rate *= factor;
    }
    // Clips do not play backwards; a negative result holds the state where it is.
    return std::max(rate, 0.0f);
}

bool Animator::ConditionsHold(const AnimatorTransition& transition) const {
    if (transition.exitTime && NormalizedTime() < *transition.exitTime) {
        return false;
    }
    // An empty list holds, so a transition with only an exit time fires as soon as that time is
    // reached.
    return std::all_of(transition.conditions.begin(), transition.conditions.end(),
                       [this](const AnimatorCondition& condition) {
                           const float value = values[static_cast<size_t>(condition.parameter)];
                           switch (condition.mode) {
                           case AnimatorConditionMode::IsTrue:
                               return value != 0.0f;
                           case AnimatorConditionMode::IsFalse:
                               return value == 0.0f;
                           case AnimatorConditionMode::Greater:
                               return value > condition.threshold;
                           case AnimatorConditionMode::Less:
                               return value < condition.threshold;
                           }
                           return false;
                       });
}

// The first match in file order wins and ends the search, so at most one transition is taken per
// frame.
void Animator::TakeTransition() {
    for (const AnimatorTransition& transition : loaded->Transitions()) {
        // An any-state transition skips its own target, or it would restart that state every frame
        // while its conditions hold. A transition that names the state as its source may re-enter
        // it.
        const bool applies = transition.from == state ||
                             (transition.from == AnimatorTransition::ANY_STATE && transition.to != state);
        if (applies && ConditionsHold(transition)) {
            EnterState(transition.to, transition.duration);
            return;
        }
    }
}

void Animator::Update() {
    if (!loaded || state < 0) {
        return;
    }
    // Covers a controller that was loaded by a Set or Play call after Start.
    Bind();
    // The clock moves before the transition check, so an exit time reached in this frame counts in
    // this frame. The rate is that of the state being left.
    stateTime += static_cast<double>(Time().DeltaTime()) * StateRate();
    // The blend follows the animator's speed but not the state's own, so a slow or halted state
    // still blends in on time.
    blendElapsed += Time().DeltaTime() * std::max(speed, 0.0f);
    TakeTransition();
    ApplyPose();
}

void Animator::ApplyPose() {
    const AnimatorState& current = loaded->States()[static_cast<size_t>(state)];
    const AnimationClip& clip = loaded->Clips()[static_cast<size_t>(current.clip)];
    float time = static_cast<float>(stateTime);
    if (clip.length <= 0.0f) {
        time = 0.0f;
    } else if (current.loop) {
        // Wraps into [0, length): 1.0 seconds in a 0.4 second clip samples at about 0.2.
        time = static_cast<float>(std::fmod(stateTime, static_cast<double>(clip.length)));
    } else {
        time = std::min(time, clip.length);
    }

    // Values this clip has no track for fall back to rest instead of keeping what the last state
    // left.
    for (size_t i = 0; i < bindings.size(); ++i) {
        pose[i] = bindings[i].rest;
    }
    const std::vector<int>& tracks = trackBindings[static_cast<size_t>(current.clip)];
    for (size_t i = 0; i < tracks.size(); ++i) {
        const int target = tracks[i];
        if (target < 0) {
            continue;
        }
        const AnimationTrack& track = clip.tracks[i];
        Binding& binding = bindings[static_cast<size_t>(target)];
        if (track.property == AnimatedProperty::Sprite) {
            const std::string& sprite = track.SpriteAt(time);
            if (binding.renderer->sprite != sprite) {
                binding.renderer->sprite = sprite;
            }
        } else {
            pose[static_cast<size_t>(target)] = track.Evaluate(time);
        }
    }
    // 0.05 of a 0.2 second blend gives 0.25; without a duration the clip applies in full.
    const float blend = blendDuration > 0.0f ? std::min(blendElapsed / blendDuration, 1.0f) : 1.0f;
    for (size_t i = 0; i < bindings.size(); ++i) {
        if (bindings[i].property == AnimatedProperty::Sprite) {
            continue;
        }
        if (blend < 1.0f) {
            float change = pose[i] - blendFrom[i];
            if (bindings[i].property == AnimatedProperty::Rotation) {
                // The short way round: a spin that ends at -360 settles without unwinding.
                change = std::remainder(change, 360.0f);
            }
            // Stored back into `pose`, so a transition that interrupts this blend starts from what
            // is on screen. For a rotation from 350 to 10 the change of -340 became 20, and
            // halfway gives 360.
            pose[i] = blendFrom[i] + change * blend;
        }
        WriteProperty(*bindings[i].object, bindings[i].property, pose[i]);
    }
}

} // namespace Engine
