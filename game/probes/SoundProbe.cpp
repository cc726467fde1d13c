#include "game/probes/SoundProbe.h"

#include "engine/scene/Scene.h"

namespace Zintra {

nlohmann::ordered_json SoundProbe::Report(Engine::Scene& scene) {
    Engine::Audio& audio = scene.Audio();
    Engine::Audio::Played played = audio.TakeHistory();
    nlohmann::ordered_json report{{"on", audio.IsOn()}, {"played", played.names}};
    if (played.dropped > 0) {
        report["dropped"] = played.dropped;
    }
    return nlohmann::ordered_json{{"sounds", report}};
}

} // namespace Zintra
