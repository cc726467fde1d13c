#pragma once

#include "engine/app/Application.h"
#include "engine/app/MainThreadDispatcher.h"
#include "engine/audio/Audio.h"
#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/scene/Component.h"
#include "engine/scene/OwnedRange.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// The world: root objects, the frame loop and the services components reach through GetScene().
//
// One frame (RunFrame): time advances → input snapshot → posted main-thread work → Start of
// components not yet started → UI phase (TakeUiInput hooks) → Update hooks → routines → deferred
// destroys. The platform draws after RunFrame. In the UI phase the user interface takes the touch
// and keys it acts on and marks them in Input, so game code asks Input what the UI consumed
// instead of relying on where its object sits in a scene file; a panel shown by an Update is
// drawn this frame but takes touches only from the next one. The UI phase, Update and the
// routines walk one snapshot of the tree taken after the Starts, so hooks may edit the tree
// freely: objects created in a hook are not updated until their Start has run, and destroyed
// objects stay in place, fully usable, until the end of the frame.
class CloneMap;

class Scene {
public:
    // Without an application the scene uses a HeadlessApplication with default options.
    Scene();
    explicit Scene(std::unique_ptr<Application> application);
    // Sends OnDisable and OnDestroy to every component, then frees everything.
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    // Last among parent's children (or the roots).
    SceneObject& CreateObject(std::string name, SceneObject* parent = nullptr);
    OwnedRange<SceneObject> Roots() const { return OwnedRange<SceneObject>(roots); }

    template <typename T> T* FindObjectOfType(bool includeInactive = false) const;
    template <typename T> std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;
    // "Root/Child/Grandchild", inactive objects included; null when absent.
    SceneObject* Find(std::string_view path) const;
    // The first object with that name, depth-first in hierarchy order, inactive objects included.
    SceneObject* FindObjectNamed(std::string_view name) const;

    // A deep copy of original with its components and saved fields, named "<name>(Clone)", placed
    // last among parent's children — or among the original's siblings when parent is null.
    // References into the copied subtree point at the copies; others stay. Throws
    // std::logic_error for a component class that cannot be made without arguments.
    SceneObject& Instantiate(const SceneObject& original, SceneObject* parent = nullptr);
    // Copies the component's object and returns the copy's matching component.
    template <typename T>
    requires std::is_base_of_v<Component, T> T& Instantiate(const T& component,
                                                            SceneObject* parent = nullptr);

    // Deferred to the end of the frame: OnDisable, then OnDestroy, then the object is gone.
    void Destroy(SceneObject& object);
    void Destroy(Component& component);

    void RunFrame(float unscaledDeltaSeconds);
    void SendApplicationPause(bool paused);
    void SendApplicationQuit();

    Engine::Time& Time() { return time; }
    Engine::Input& Input() { return input; }
    Engine::Random& Random() { return random; }
    Application& App() { return *application; }
    MainThreadDispatcher& Dispatcher() { return dispatcher; }
    Engine::Audio& Audio() { return audio; }
    void SetApplication(std::unique_ptr<Application> newApplication);

private:
    friend class Component;
    friend class SceneObject;
    friend class SceneFile;

    // While held, new components and activation changes send no hooks; releasing the last one
    // does not send them either: the holder calls Awaken on what it built.
    class HookSuspension {
    public:
        explicit HookSuspension(Scene& scene) : scene(scene) { ++scene.hookSuspensions; }
        ~HookSuspension() { --scene.hookSuspensions; }
        HookSuspension(const HookSuspension&) = delete;
        HookSuspension& operator=(const HookSuspension&) = delete;

    private:
        Scene& scene;
    };

    std::vector<std::unique_ptr<SceneObject>>& SiblingList(SceneObject* parent);
    void ComponentAttached(Component& component);
    void ActivationChanged(SceneObject& object);
    void Refresh(Component& component);
    // Sends the hooks owed by everything below these objects, in hierarchy order.
    void Awaken(const std::vector<SceneObject*>& objects);
    // Removes objects built under a suspension that failed; they never received a hook.
    void Discard(SceneObject& object);
    SceneObject& CloneTree(const SceneObject& original, SceneObject* parent, CloneMap& map);

    void RunStarts();
    void TakeFrameSnapshot(SceneObject& object);
    void RunDestroys();
    void DestroyNow(SceneObject& object);
    void DestroyNow(Component& component);
    void SendDestroyHooks(const std::vector<Component*>& dying);
    // Active and enabled components in hierarchy order, for the application hooks.
    std::vector<Component*> LiveComponents();

    // Before the objects, so their destroy hooks may still reach it.
    Engine::Audio audio;
    std::vector<std::unique_ptr<SceneObject>> roots;
    std::unique_ptr<Application> application;
    Engine::Time time;
    Engine::Input input;
    Engine::Random random;
    MainThreadDispatcher dispatcher;

    int hookSuspensions = 0;
    bool tearingDown = false;
    std::vector<Component*> pendingStarts;
    // Reused every frame so a steady frame allocates nothing.
    std::vector<Component*> startSnapshot;
    std::vector<Component*> updateSnapshot;
    std::vector<Component*> routineSnapshot;
    std::vector<SceneObject*> objectDestroys;
    std::vector<Component*> componentDestroys;
    // One list of affected components per nesting level of ActivationChanged, reused.
    std::vector<std::vector<Component*>> activationLists;
    size_t activationDepth = 0;
};

template <typename T> T* Scene::FindObjectOfType(bool includeInactive) const {
    for (const auto& root : roots) {
        if (T* found = root->GetComponentInChildren<T>(includeInactive)) {
            return found;
        }
    }
    return nullptr;
}

template <typename T> std::vector<T*> Scene::FindObjectsOfType(bool includeInactive) const {
    std::vector<T*> found;
    for (const auto& root : roots) {
        auto matches = root->GetComponentsInChildren<T>(includeInactive);
        found.insert(found.end(), matches.begin(), matches.end());
    }
    return found;
}

template <typename T>
requires std::is_base_of_v<Component, T> T& Scene::Instantiate(const T& component, SceneObject* parent) {
    const SceneObject& original = component.Owner();
    size_t index = 0;
    while (&original.Components()[index] != &component) {
        ++index;
    }
    SceneObject& copy = Instantiate(original, parent);
    return dynamic_cast<T&>(copy.Components()[index]);
}

} // namespace Engine
