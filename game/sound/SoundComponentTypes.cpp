/*
 * Binds each sound component type to the string scene files name it by, so a class rename must
 * leave that string alone.
 */
#include "game/sound/SoundComponentTypes.h"

#include "engine/serialization/ComponentRegistry.h"
#include "game/sound/GameSounds.h"
#include "game/sound/SoundSwitchButton.h"

namespace Zintra {

void SoundComponentTypes::Register() {
    Engine::ComponentRegistry::Register<GameSounds>("GameSounds");
    Engine::ComponentRegistry::Register<SoundSwitchButton>("SoundSwitchButton");
}

} // namespace Zintra
