#pragma once

#include "engine/routines/NextFrame.h"
#include "engine/routines/Routine.h"
#include "engine/routines/WaitRealSeconds.h"
#include "engine/routines/WaitSeconds.h"
#include "engine/serialization/FieldVisitor.h"

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace Engine {

class Application;
class Input;
class MainThreadDispatcher;
class Random;
class Scene;
class SceneObject;
class Time;

// Behaviour attached to a scene object. Subclasses override the hooks they need; the scene calls
// them, never the component itself. The order contract:
//
// - Awake: once, as soon as the component exists on an object that is active in the hierarchy (or
//   when its object first becomes so). Objects loaded from a scene file or copied by Instantiate
//   get Awake only after the whole file or copy exists, with every field and reference set.
// - OnEnable: after Awake, and whenever the component becomes enabled on an active object.
// - Start: once, at the start of the first frame in which the component is active and enabled,
//   before its first Update. A component created inside a hook gets Awake/OnEnable immediately
//   and Start before its own first Update (this frame when created during Start, else next frame).
// - TakeUiInput: every frame while active and enabled, after all Starts and before any Update of
//   that frame: the user interface takes the frame's touch and keys here (EventSystem, the panel
//   manager) and marks what it used in Input, so every Update can ask what is left for the game.
// - Update: every frame while active and enabled, after the UI phase of that frame.
// - OnDisable: when the component is disabled, its object deactivated, or before OnDestroy.
// - OnDestroy: once, at the end of the frame in which Scene::Destroy was called (only for
//   components that received Awake).
// - OnApplicationPause / OnApplicationQuit: to every active and enabled component.
//
// Hierarchy order everywhere: parent before children, children and components in their order.
// Deactivating an object stops every routine of its components; disabling a component does not.
class Component {
public:
    Component() = default;
    virtual ~Component();
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    // The object this component is attached to (not available in the constructor; use Awake).
    SceneObject& Owner() const { return *owner; }
    Scene& GetScene() const;

    bool Enabled() const { return enabled; }
    void SetEnabled(bool value);
    bool IsActiveAndEnabled() const;

    template <typename T> T* GetComponent() const;

    // Lists the saved fields (see FieldVisitor); fields not listed are runtime state.
    virtual void DescribeFields(FieldVisitor& fields);

    // Runs the routine up to its first wait now, then each frame. Ignored, with a warning, when
    // the object is not active in the hierarchy. Several routines may share a name.
    void StartRoutine(std::string name, Routine routine);
    // The same for a lambda (or other callable) returning Routine: the callable, captures and all,
    // is kept until the routine ends, so `StartRoutine("fade", [this, to] -> Routine {...})` is safe.
    template <typename Body>
    requires std::is_invocable_r_v<Routine, Body&>
    void StartRoutine(std::string name, Body body) {
        auto kept = std::make_shared<Body>(std::move(body));
        Routine routine = (*kept)();
        routine.KeepAlive(std::move(kept));
        StartRoutine(std::move(name), std::move(routine));
    }
    // Stops (and destroys) every routine of that name; a routine may stop itself.
    void StopRoutine(std::string_view name);
    void StopAllRoutines();
    bool IsRoutineRunning(std::string_view name) const;
    // Room for count routines at once, so a component whose first routine starts in the middle of
    // a race does not allocate then.
    void ReserveRoutines(size_t count) { routines.reserve(count); }

    Engine::Time& Time() const;
    Engine::Input& Input() const;
    Engine::Random& Random() const;
    Application& App() const;

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void TakeUiInput() {}
    virtual void Update() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}

private:
    friend class Scene;
    friend class SceneObject;

    using Factory = std::unique_ptr<Component> (*)();

    struct RunningRoutine {
        std::string name;
        Routine routine;
        bool stopped = false;
    };

    // Held while a routine of this component may be running; the last one out sweeps.
    struct RoutineScope {
        explicit RoutineScope(Component& component) : component(component) { ++component.routineDepth; }
        ~RoutineScope() {
            --component.routineDepth;
            component.SweepRoutines();
        }
        RoutineScope(const RoutineScope&) = delete;
        RoutineScope& operator=(const RoutineScope&) = delete;
        Component& component;
    };

    void StepRoutines();
    void SweepRoutines();
    bool HasRoutines() const { return !routines.empty(); }

    SceneObject* owner = nullptr;
    Factory factory = nullptr;
    bool enabled = true;
    bool awakened = false;
    // OnEnable was sent and its OnDisable is still owed.
    bool enabledHookSent = false;
    bool started = false;
    bool startQueued = false;
    bool destroyRequested = false;
    // Its OnDisable/OnDestroy are being sent; it is freed right after and gets no other hook.
    bool dying = false;
    std::vector<RunningRoutine> routines;
    // Nonzero while a routine of this component runs; finished routines are removed only at zero.
    int routineDepth = 0;
};

} // namespace Engine

// The member templates above need the complete SceneObject, which itself needs Component.
#include "engine/scene/SceneObject.h"
