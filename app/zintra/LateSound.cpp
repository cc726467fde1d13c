#include "app/zintra/LateSound.h"

#include "engine/audio/WaitingAudioOutput.h"
#include "engine/scene/Scene.h"
#include "platform/mixer/SoundModule.h"

#include <SDL2/SDL.h>

#include <memory>

namespace Zintra::App {

LateSound::LateSound(Engine::Scene& scene, Engine::WaitingAudioOutput& waiting, FirstFrameGate& gate,
                     std::filesystem::path moduleFolder, std::filesystem::path soundFolder,
                     std::vector<std::string> names)
    : worker([&scene, &waiting, &gate, moduleFolder = std::move(moduleFolder),
              soundFolder = std::move(soundFolder), names = std::move(names)](std::stop_token stop) {
          if (!gate.Wait(stop)) {
              return;
          }
          // Held by a shared pointer: the dispatcher's work must be copyable.
          auto output = std::make_shared<std::unique_ptr<Engine::AudioOutput>>(
              Engine::Sdl::SoundModule::MakeOutput(moduleFolder, soundFolder, names));
          scene.Dispatcher().Post([&waiting, output] { waiting.Arrive(std::move(*output)); });
          // SDL frees what it keeps for a thread it did not start only when told.
          SDL_TLSCleanup();
      }) {}

} // namespace Zintra::App
