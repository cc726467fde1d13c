/*
 * Binds the Animator type to the name "Animator" in the engine's component registry.
 */
#include "engine/animation/AnimationComponentTypes.h"

#include "engine/animation/Animator.h"
#include "engine/serialization/ComponentRegistry.h"

namespace Engine {

void AnimationComponentTypes::Register() {
    ComponentRegistry::Register<Animator>("Animator");
}

} // namespace Engine
