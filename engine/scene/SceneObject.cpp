/*
 * Places a node in the scene tree and converts its transform between local and world values. World
 * values are worked out on request by recursing through the parents, so none are stored that a
 * moving ancestor could make stale. Changes of active state, parent or components end with a call
 * into the scene, made once the node's own fields are up to date. Sibling lists own the nodes, so
 * reordering and reparenting move unique_ptrs while each object keeps its address.
 */
#include "engine/scene/SceneObject.h"

#include "engine/scene/Scene.h"
#include "engine/serialization/ComponentRegistry.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>

namespace Engine {

namespace {
// Turns about z only, so z passes through: 90 degrees takes (2, 0, 0) to about (0, 2, 0).
Vector3 Rotate(Vector3 point, float degrees) {
    if (degrees == 0.0f) {
        return point;
    }
    const float radians = degrees * std::numbers::pi_v<float> / 180.0f;
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    return {point.x * c - point.y * s, point.x * s + point.y * c, point.z};
}

// An axis scaled to zero cannot be inverted; it yields 0 instead of infinity or NaN.
float SafeDivide(float value, float by) {
    return by == 0.0f ? 0.0f : value / by;
}
} // namespace

SceneObject::SceneObject(Scene& scene, std::string name) : scene(scene), name(std::move(name)) {}

SceneObject::~SceneObject() = default;

std::string SceneObject::Path() const {
    return parent == nullptr ? name : parent->Path() + "/" + name;
}

void SceneObject::SetActive(bool active) {
    if (activeSelf == active) {
        return;
    }
    activeSelf = active;
    scene.ActivationChanged(*this);
}

// Applies scale, rotation, then position, and repeats this in each ancestor. On a root with scale
// 2, rotation 90 and position (10, 0, 0), the point (1, 0, 0) becomes (2, 0, 0), then (0, 2, 0),
// then (10, 2, 0).
Vector3 SceneObject::TransformPoint(Vector3 localPoint) const {
    const Vector3 scaled{localPoint.x * localScale.x, localPoint.y * localScale.y,
                         localPoint.z * localScale.z};
    const Vector3 inParent = Rotate(scaled, localRotation) + localPosition;
    return parent == nullptr ? inParent : parent->TransformPoint(inParent);
}

// Undoes TransformPoint in the opposite order: ancestors from the root down, then position,
// rotation and scale. An axis with zero scale comes back as 0, whatever the world point was.
Vector3 SceneObject::InverseTransformPoint(Vector3 worldPoint) const {
    const Vector3 inParent = parent == nullptr ? worldPoint : parent->InverseTransformPoint(worldPoint);
    const Vector3 unrotated = Rotate(inParent - localPosition, -localRotation);
    return {SafeDivide(unrotated.x, localScale.x), SafeDivide(unrotated.y, localScale.y),
            SafeDivide(unrotated.z, localScale.z)};
}

Vector3 SceneObject::Position() const {
    return parent == nullptr ? localPosition : parent->TransformPoint(localPosition);
}

void SceneObject::SetPosition(Vector3 position) {
    localPosition = parent == nullptr ? position : parent->InverseTransformPoint(position);
}

// A plain sum that is not wrapped: 350 under a parent at 20 gives 370.
float SceneObject::Rotation() const {
    return parent == nullptr ? localRotation : parent->Rotation() + localRotation;
}

void SceneObject::SetRotation(float degrees) {
    localRotation = parent == nullptr ? degrees : degrees - parent->Rotation();
}

Vector3 SceneObject::LossyScale() const {
    if (parent == nullptr) {
        return localScale;
    }
    const Vector3 above = parent->LossyScale();
    return {above.x * localScale.x, above.y * localScale.y, above.z * localScale.z};
}

std::vector<std::unique_ptr<SceneObject>>& SceneObject::Siblings() const {
    return scene.SiblingList(parent);
}

bool SceneObject::IsChildOf(const SceneObject& ancestor) const {
    for (const SceneObject* above = parent; above != nullptr; above = above->parent) {
        if (above == &ancestor) {
            return true;
        }
    }
    return false;
}

void SceneObject::SetParent(SceneObject* newParent, bool keepWorldPosition) {
    // A cycle would detach the subtree from the roots and make every walk up the parents endless.
    if (newParent == this || (newParent != nullptr && newParent->IsChildOf(*this))) {
        throw std::logic_error("SetParent: " + Path() +
                               " cannot become a child of itself or of its own child");
    }
    if (newParent != nullptr && &newParent->scene != &scene) {
        throw std::logic_error("SetParent: " + Path() + " cannot move to another scene");
    }
    // Read before the move, since these values depend on the old parent chain.
    const Vector3 worldPosition = Position();
    const float worldRotation = Rotation();
    const Vector3 worldScale = LossyScale();

    // Siblings() follows the parent field, so the old list must be fetched before that field
    // changes and the new one after it. In between, self is the sole owner of this object.
    auto& from = Siblings();
    auto found =
        std::find_if(from.begin(), from.end(), [this](const auto& sibling) { return sibling.get() == this; });
    std::unique_ptr<SceneObject> self = std::move(*found);
    from.erase(found);
    parent = newParent;
    Siblings().push_back(std::move(self));
    ++hierarchyRevision;

    if (keepWorldPosition) {
        SetPosition(worldPosition);
        SetRotation(worldRotation);
        // World scale 2 under a parent of world scale 4 gives local scale 0.5.
        const Vector3 above = parent == nullptr ? Vector3::One() : parent->LossyScale();
        localScale = {SafeDivide(worldScale.x, above.x), SafeDivide(worldScale.y, above.y),
                      SafeDivide(worldScale.z, above.z)};
    }
    // The new ancestors may differ in active state from the old ones.
    scene.ActivationChanged(*this);
}

int SceneObject::SiblingIndex() const {
    const auto& siblings = Siblings();
    for (size_t i = 0; i < siblings.size(); ++i) {
        if (siblings[i].get() == this) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void SceneObject::SetSiblingIndex(int index) {
    auto& siblings = Siblings();
    const int from = SiblingIndex();
    // This object is in the list, so the upper bound is at least 0.
    const int to = std::clamp(index, 0, static_cast<int>(siblings.size()) - 1);
    // Rotating only the span between both places keeps the others in order: in A B C D, moving A
    // to 2 gives B C A D, and moving D to 1 gives A D B C.
    if (from < to) {
        std::rotate(siblings.begin() + from, siblings.begin() + from + 1, siblings.begin() + to + 1);
    } else if (to < from) {
        std::rotate(siblings.begin() + to, siblings.begin() + from, siblings.begin() + from + 1);
    }
}

void SceneObject::SetAsLastSibling() {
    SetSiblingIndex(static_cast<int>(Siblings().size()) - 1);
}

SceneObject* SceneObject::FindChild(std::string_view path) const {
    return FindPath(children, path);
}

// Only the first object with a matching name is followed. If two siblings are called "a" and just
// the second has a child "b", "a/b" yields null.
SceneObject* SceneObject::FindPath(const std::vector<std::unique_ptr<SceneObject>>& list,
                                   std::string_view path) {
    const size_t slash = path.find('/');
    const std::string_view first = path.substr(0, slash);
    for (const auto& object : list) {
        if (object->name == first) {
            return slash == std::string_view::npos ? object.get()
                                                   : FindPath(object->children, path.substr(slash + 1));
        }
    }
    return nullptr;
}

SceneObject* SceneObject::FindDescendant(std::string_view descendantName) const {
    for (const auto& child : children) {
        if (child->name == descendantName) {
            return child.get();
        }
        if (SceneObject* found = child->FindDescendant(descendantName)) {
            return found;
        }
    }
    return nullptr;
}

Component& SceneObject::AddComponent(std::unique_ptr<Component> component) {
    const Component::Factory factory = ComponentRegistry::FactoryOf(*component);
    return Attach(std::move(component), factory);
}

// Owner and factory are set before the scene is told, so they are in place for whatever it does
// with the component. The reference stays valid because only the pointer moves.
Component& SceneObject::Attach(std::unique_ptr<Component> component, Component::Factory factory) {
    Component& added = *component;
    added.owner = this;
    added.factory = factory;
    components.push_back(std::move(component));
    scene.ComponentAttached(added);
    return added;
}

} // namespace Engine
