/*
 * Keeps a component's enabled state and its list of routines. State changes go to Scene::Refresh,
 * which decides on the hooks. Routines are appended by StartRoutine, resumed by StepRoutines and
 * only marked when stopped; SweepRoutines erases them once no routine of the component is running.
 */
#include "engine/scene/Component.h"

#include "engine/Log.h"
#include "engine/scene/Scene.h"

#include <algorithm>

namespace Engine {

Component::~Component() = default;

Scene& Component::GetScene() const {
    return owner->GetScene();
}

void Component::SetEnabled(bool value) {
    if (enabled == value) {
        return;
    }
    enabled = value;
    // Before it is attached the component has no scene to tell, so only the flag changes.
    if (owner != nullptr) {
        GetScene().Refresh(*this);
    }
}

bool Component::IsActiveAndEnabled() const {
    return enabled && owner != nullptr && owner->ActiveInHierarchy();
}

void Component::DescribeFields(FieldVisitor&) {}

void Component::StartRoutine(std::string name, Routine routine) {
    if (!owner->ActiveInHierarchy()) {
        Log::Warning("Routine \"" + name + "\" not started: " + owner->Path() + " is inactive.");
        return;
    }
    routines.push_back({std::move(name), std::move(routine)});
    const size_t index = routines.size() - 1;
    // Holds off sweeping during the first run, so index stays valid even if the body stops
    // routines. On leaving, a routine that ended without waiting is removed.
    const RoutineScope running(*this);
    // Started by index: the first run may start more routines and move the list.
    routines[index].routine.Start(GetScene().Time());
}

void Component::StopRoutine(std::string_view name) {
    for (auto& entry : routines) {
        if (entry.name == name) {
            // Only marked here, because the caller may be this very routine; the sweep is then
            // left to the outermost RoutineScope.
            entry.stopped = true;
        }
    }
    SweepRoutines();
}

void Component::StopAllRoutines() {
    for (auto& entry : routines) {
        entry.stopped = true;
    }
    SweepRoutines();
}

bool Component::IsRoutineRunning(std::string_view name) const {
    return std::any_of(routines.begin(), routines.end(), [name](const RunningRoutine& entry) {
        return entry.name == name && !entry.stopped && entry.routine.IsRunning();
    });
}

void Component::StepRoutines() {
    const RoutineScope running(*this);
    // Routines started during this walk are appended and wait for the next frame anyway.
    const size_t count = routines.size();
    // Indexes rather than iterators, as a step may append and move the list; the scope keeps
    // entries from being erased meanwhile.
    for (size_t i = 0; i < count; ++i) {
        if (!routines[i].stopped) {
            routines[i].routine.Step();
        }
    }
}

void Component::SweepRoutines() {
    // A running coroutine cannot be destroyed from inside itself, so removal waits until none runs.
    if (routineDepth > 0) {
        return;
    }
    std::erase_if(routines,
                  [](const RunningRoutine& entry) { return entry.stopped || !entry.routine.IsRunning(); });
}

Time& Component::Time() const {
    return GetScene().Time();
}
Input& Component::Input() const {
    return GetScene().Input();
}
Random& Component::Random() const {
    return GetScene().Random();
}
Application& Component::App() const {
    return GetScene().App();
}

} // namespace Engine
