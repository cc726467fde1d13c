/*
 * Owns the object tree and drives the life of its components. Refresh compares a component's state
 * with the hooks already sent and sends Awake, OnEnable or OnDisable as needed, queueing Start for
 * RunStarts. RunFrame advances time and input, runs the starts, then walks snapshots for the UI,
 * update and routine phases. Destroy only queues; RunDestroys at the end of the frame sends the
 * last hooks and frees memory, which keeps the raw pointers in the snapshots valid during the
 * frame.
 */
#include "engine/scene/Scene.h"

#include "engine/app/HeadlessApplication.h"
#include "engine/scene/CloneMap.h"
#include "engine/serialization/JsonFieldReader.h"
#include "engine/serialization/JsonFieldWriter.h"

#include <algorithm>
#include <stdexcept>

namespace Engine {

namespace {
// Lists an object's own components before those of its children, which gives the hooks their
// parent-first order.
void CollectComponents(SceneObject& object, std::vector<Component*>& into) {
    for (Component& component : object.Components()) {
        into.push_back(&component);
    }
    for (SceneObject& child : object.Children()) {
        CollectComponents(child, into);
    }
}

} // namespace

Scene::Scene() : Scene(nullptr) {}

Scene::Scene(std::unique_ptr<Application> app)
    : application(app ? std::move(app) : std::make_unique<HeadlessApplication>()) {}

Scene::~Scene() {
    // Everything is collected before the first hook, so all hooks run while the whole tree still
    // exists.
    std::vector<Component*> everything;
    for (auto& root : roots) {
        CollectComponents(*root, everything);
    }
    // Set first: hooks sent now may not re-enable, queue or wake anything.
    tearingDown = true;
    SendDestroyHooks(everything);
    pendingStarts.clear();
    roots.clear();
}

void Scene::SetApplication(std::unique_ptr<Application> newApplication) {
    // A null argument falls back to the headless application, so there is an application in either
    // case.
    application = newApplication ? std::move(newApplication) : std::make_unique<HeadlessApplication>();
}

std::vector<std::unique_ptr<SceneObject>>& Scene::SiblingList(SceneObject* parent) {
    return parent == nullptr ? roots : parent->children;
}

SceneObject& Scene::CreateObject(std::string name, SceneObject* parent) {
    if (parent != nullptr && &parent->scene != this) {
        throw std::logic_error("CreateObject: the parent " + parent->Path() + " belongs to another scene");
    }
    // The constructor is private: objects exist only inside a scene.
    std::unique_ptr<SceneObject> object(new SceneObject(*this, std::move(name)));
    object->parent = parent;
    // A new root counts as active; a child takes over the state of its parent.
    object->activeInHierarchy = parent == nullptr || parent->activeInHierarchy;
    SceneObject& created = *object;
    SiblingList(parent).push_back(std::move(object));
    return created;
}

SceneObject* Scene::Find(std::string_view path) const {
    return SceneObject::FindPath(roots, path);
}

// Tests each root before its descendants and returns the first match, or null when there is none.
SceneObject* Scene::FindObjectNamed(std::string_view name) const {
    for (const auto& root : roots) {
        if (root->Name() == name) {
            return root.get();
        }
        if (SceneObject* found = root->FindDescendant(name)) {
            return found;
        }
    }
    return nullptr;
}

void Scene::ComponentAttached(Component& component) {
    Refresh(component);
}

void Scene::ActivationChanged(SceneObject& object) {
    // Hooks below may switch other objects on or off, so each nesting level has its own list; the
    // lists are kept, so switching pooled objects on and off allocates nothing once warm.
    if (activationDepth == activationLists.size()) {
        activationLists.emplace_back();
    }
    std::vector<Component*>& affected = activationLists[activationDepth];
    affected.clear();
    // Lowers the depth again even when a hook throws, so the next call picks the right list.
    struct Level {
        size_t& depth;
        explicit Level(size_t& depth) : depth(depth) { ++depth; }
        ~Level() { --depth; }
    } level(activationDepth);
    // Flags first, for the whole subtree, so every hook below sees the final state.
    auto update = [&affected](auto& self, SceneObject& node) -> void {
        const bool active = node.activeSelf && (node.parent == nullptr || node.parent->activeInHierarchy);
        // An unchanged node ends the descent, since nothing below it can change either. A child
        // with activeSelf false stays inactive when its parent is switched on, and its subtree is
        // skipped.
        if (active == node.activeInHierarchy) {
            return;
        }
        node.activeInHierarchy = active;
        for (Component& component : node.Components()) {
            affected.push_back(&component);
        }
        for (SceneObject& child : node.Children()) {
            self(self, child);
        }
    };
    update(update, object);
    // By index: a nested activation may add a list and move the ones of outer levels.
    for (size_t i = 0; i < activationLists[activationDepth - 1].size(); ++i) {
        Refresh(*activationLists[activationDepth - 1][i]);
    }
}

// Brings the hooks in line with the component's current state. It may be called at any time and as
// often as wanted: when nothing has changed, no hook is sent.
void Scene::Refresh(Component& component) {
    if (hookSuspensions > 0 || tearingDown || component.dying) {
        return;
    }
    const SceneObject& owner = *component.owner;
    if (!owner.activeInHierarchy) {
        component.StopAllRoutines();
        if (component.enabledHookSent) {
            // Cleared before the hook, so a Refresh caused from inside OnDisable does not send it
            // a second time.
            component.enabledHookSent = false;
            component.OnDisable();
        }
        return;
    }
    if (!component.awakened) {
        // Set before the call, because Awake may itself enable or disable the component and come
        // back here.
        component.awakened = true;
        component.Awake();
    }
    // Awake may have changed anything; decide from the state as it is now.
    const bool enable = component.enabled && owner.activeInHierarchy && !component.dying;
    // If Awake switched the component off and on again, the nested Refresh has already sent
    // OnEnable; the flag is then set and nothing is sent twice.
    if (enable && !component.enabledHookSent) {
        component.enabledHookSent = true;
        // A component switched off and on again before its Start is still in the queue, and
        // startQueued prevents a second entry.
        if (!component.started && !component.startQueued) {
            component.startQueued = true;
            pendingStarts.push_back(&component);
        }
        component.OnEnable();
    } else if (!enable && component.enabledHookSent) {
        component.enabledHookSent = false;
        component.OnDisable();
    }
}

void Scene::Awaken(const std::vector<SceneObject*>& objects) {
    // Collected up front, because Awake and OnEnable may add objects or components to the trees
    // being walked.
    std::vector<Component*> built;
    for (SceneObject* object : objects) {
        CollectComponents(*object, built);
    }
    for (Component* component : built) {
        Refresh(*component);
    }
}

// Erasing the owning pointer frees the object with all its children and components, so the
// reference is dead afterwards.
void Scene::Discard(SceneObject& object) {
    auto& siblings = SiblingList(object.parent);
    std::erase_if(siblings, [&object](const auto& sibling) { return sibling.get() == &object; });
}

// Copies in three steps: build the whole tree, transfer the fields, then send the hooks. The first
// two run with hooks suspended, so no component wakes with half its fields set.
SceneObject& Scene::Instantiate(const SceneObject& original, SceneObject* parent) {
    // Checked before anything is built, so a failure leaves the scene untouched.
    auto checkCopyable = [](auto& self, const SceneObject& object) -> void {
        for (const Component& component : object.Components()) {
            if (component.factory == nullptr) {
                throw std::logic_error("Instantiate: a component of " + object.Path() +
                                       " has no default constructor and cannot be copied");
            }
        }
        for (const SceneObject& child : object.Children()) {
            self(self, child);
        }
    };
    checkCopyable(checkCopyable, original);
    CloneMap map;
    SceneObject* copy = nullptr;
    {
        HookSuspension suspension(*this);
        // Without a parent given, the copy is placed beside the original.
        copy = &CloneTree(original, parent != nullptr ? parent : original.parent, map);
        copy->name = original.name + "(Clone)";
        // Runs only when every copy is in the map, so references may point forwards. If a
        // component on A refers to A's child B, its copy refers to the copy of B; a reference to
        // an object outside A stays as it is.
        for (const auto& [from, to] : map.Components()) {
            nlohmann::ordered_json fields = nlohmann::ordered_json::object();
            JsonFieldWriter writer(fields, map);
            // Writing only reads the original's fields; the table is one function for both directions.
            const_cast<Component*>(from)->DescribeFields(writer);
            JsonFieldReader reader(fields, map);
            to->DescribeFields(reader);
        }
    }
    Awaken({copy});
    return *copy;
}

SceneObject& Scene::CloneTree(const SceneObject& original, SceneObject* parent, CloneMap& map) {
    SceneObject& copy = CreateObject(original.name, parent);
    copy.activeSelf = original.activeSelf;
    // CreateObject looked only at the parent, so the flag is computed again with the copied
    // activeSelf.
    copy.activeInHierarchy = copy.activeSelf && (parent == nullptr || parent->activeInHierarchy);
    copy.localPosition = original.localPosition;
    copy.localRotation = original.localRotation;
    copy.localScale = original.localScale;
    map.Add(original, copy);
    for (const Component& component : original.Components()) {
        auto made = component.factory();
        // Set before attaching, so a disabled original never yields a copy that is briefly
        // enabled.
        made->enabled = component.enabled;
        map.Add(component, copy.Attach(std::move(made), component.factory));
    }
    for (const SceneObject& child : original.Children()) {
        CloneTree(child, &copy, map);
    }
    return copy;
}

// Only queues the object; it stays usable until RunDestroys. The flag makes repeated calls
// harmless, and during teardown the destructor already deals with every object.
void Scene::Destroy(SceneObject& object) {
    if (tearingDown || object.destroyRequested) {
        return;
    }
    object.destroyRequested = true;
    objectDestroys.push_back(&object);
}

void Scene::Destroy(Component& component) {
    if (tearingDown || component.destroyRequested) {
        return;
    }
    component.destroyRequested = true;
    componentDestroys.push_back(&component);
}

// The order of the phases is a contract with the components: starts come before the snapshot, so a
// component started in this frame is also updated in it, and destruction comes last.
void Scene::RunFrame(float unscaledDeltaSeconds) {
    time.Advance(unscaledDeltaSeconds);
    input.BeginFrame();
    dispatcher.RunPending();
    RunStarts();

    updateSnapshot.clear();
    routineSnapshot.clear();
    for (auto& root : roots) {
        TakeFrameSnapshot(*root);
    }
    for (Component* component : updateSnapshot) {
        // Asked again for each component, since a hook earlier in the walk may have disabled it or
        // deactivated its object.
        if (component->IsActiveAndEnabled() && !component->dying) {
            component->TakeUiInput();
        }
    }
    for (Component* component : updateSnapshot) {
        if (component->IsActiveAndEnabled() && !component->dying) {
            component->Update();
        }
    }
    for (Component* component : routineSnapshot) {
        // Deactivating an object during the updates stops its routines, so the list may be empty
        // by now.
        if (component->HasRoutines()) {
            component->StepRoutines();
        }
    }
    RunDestroys();
}

void Scene::RunStarts() {
    // Repeats so components created inside Start also start this frame. A component that was
    // disabled again before its Start leaves the queue; enabling it queues it anew.
    while (!pendingStarts.empty()) {
        // The pending list takes over the empty buffer, so components queued by a Start hook go
        // into the next pass and do not disturb this walk.
        startSnapshot.swap(pendingStarts);
        for (Component* component : startSnapshot) {
            // Cleared before the check, so a component skipped here can be queued again when it is
            // next enabled.
            component->startQueued = false;
            if (component->IsActiveAndEnabled() && !component->started) {
                component->started = true;
                component->Start();
            }
        }
        startSnapshot.clear();
    }
}

void Scene::TakeFrameSnapshot(SceneObject& object) {
    if (!object.activeInHierarchy) {
        return;
    }
    for (Component& component : object.Components()) {
        // A component enabled later in the frame is not in the list and gets its first Update in
        // the next frame.
        if (component.started && component.enabled) {
            updateSnapshot.push_back(&component);
        }
        // Enabled is not asked, because routines go on while their component is disabled.
        if (component.HasRoutines()) {
            routineSnapshot.push_back(&component);
        }
    }
    for (SceneObject& child : object.Children()) {
        TakeFrameSnapshot(child);
    }
}

void Scene::RunDestroys() {
    // Destroy hooks may request further destruction; those requests land in the emptied queues and
    // are handled by another pass in the same frame.
    while (!objectDestroys.empty() || !componentDestroys.empty()) {
        std::vector<SceneObject*> objects;
        std::vector<Component*> components;
        objects.swap(objectDestroys);
        components.swap(componentDestroys);

        auto insideDestroyed = [](const SceneObject& object) {
            for (const SceneObject* above = object.parent; above != nullptr; above = above->parent) {
                if (above->destroyRequested) {
                    return true;
                }
            }
            return false;
        };
        // Keeps only the topmost objects. If a parent and its child are both queued, freeing the
        // parent frees the child, and handling the child separately would send its hooks twice and
        // use a dead pointer.
        std::erase_if(objects, [&](SceneObject* object) { return insideDestroyed(*object); });
        std::erase_if(components, [&](Component* component) {
            return component->owner->destroyRequested || insideDestroyed(*component->owner);
        });

        std::vector<Component*> dying = components;
        for (SceneObject* object : objects) {
            auto mark = [](auto& self, SceneObject& node) -> void {
                // Marks the whole subtree, so a hook that calls Destroy on one of these objects
                // does not queue something about to be freed.
                node.destroyRequested = true;
                for (SceneObject& child : node.Children()) {
                    self(self, child);
                }
            };
            mark(mark, *object);
            CollectComponents(*object, dying);
        }
        SendDestroyHooks(dying);

        // Memory is released only after all hooks of this pass, so dying components can still
        // reach each other in them.
        for (Component* component : components) {
            auto& list = component->owner->components;
            std::erase_if(list, [component](const auto& item) { return item.get() == component; });
        }
        for (SceneObject* object : objects) {
            Discard(*object);
        }
    }
}

void Scene::SendDestroyHooks(const std::vector<Component*>& dying) {
    for (Component* component : dying) {
        component->destroyRequested = true;
        // All are marked before the first hook, so Refresh leaves every one of them alone whatever
        // the hooks switch on or off.
        component->dying = true;
    }
    // Every OnDisable comes before the first OnDestroy, across the whole group.
    for (Component* component : dying) {
        if (component->enabledHookSent) {
            component->enabledHookSent = false;
            component->OnDisable();
        }
    }
    for (Component* component : dying) {
        // Routines end before OnDestroy, so their frames are gone when the component cleans up.
        component->StopAllRoutines();
        if (component->awakened) {
            component->OnDestroy();
        }
    }
    // Dying components leave the start queue before they are freed, or RunStarts would follow
    // dangling pointers.
    std::erase_if(pendingStarts, [](const Component* component) { return component->dying; });
}

// Returns a list of its own, so the pause and quit hooks may change the tree while their senders
// walk it.
std::vector<Component*> Scene::LiveComponents() {
    std::vector<Component*> live;
    for (auto& root : roots) {
        root->VisitComponentsInChildren(false, [&live](Component& component) {
            if (component.enabled && !component.dying) {
                live.push_back(&component);
            }
            return false;
        });
    }
    return live;
}

void Scene::SendApplicationPause(bool paused) {
    for (Component* component : LiveComponents()) {
        // A hook earlier in the list may have disabled a later component.
        if (component->IsActiveAndEnabled()) {
            component->OnApplicationPause(paused);
        }
    }
}

void Scene::SendApplicationQuit() {
    for (Component* component : LiveComponents()) {
        // As with pausing, an earlier hook may have switched this component off.
        if (component->IsActiveAndEnabled()) {
            component->OnApplicationQuit();
        }
    }
}

} // namespace Engine
