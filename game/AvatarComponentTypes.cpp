/*
 * Registers the engine's animation types first, then PlayerAvatarController under the type name
 * given here as a string.
 */
#include "game/AvatarComponentTypes.h"

#include "engine/animation/AnimationComponentTypes.h"
#include "engine/serialization/ComponentRegistry.h"
#include "game/race/PlayerAvatarController.h"

namespace Zintra {

void AvatarComponentTypes::Register() {
    Engine::AnimationComponentTypes::Register();
    Engine::ComponentRegistry::Register<PlayerAvatarController>("PlayerAvatarController");
}

} // namespace Zintra
