/*
 * Reports the sound switch, the volume and the sounds played. Taking the history starts a new one,
 * so each report covers only the time since the last, and a second caller would take sounds away
 * from the first.
 */
#include "game/probes/SoundProbe.h"

#include "engine/scene/Scene.h"

#include <cmath>

namespace Zintra {

nlohmann::ordered_json SoundProbe::Report(Engine::Scene& scene) {
    Engine::Audio& audio = scene.Audio();
    Engine::Audio::Played played = audio.TakeHistory();
    // Hundredths, as the settings give it in percent.
    const double volume = std::round(static_cast<double>(audio.Volume()) * 100.0) / 100.0;
    nlohmann::ordered_json report{{"on", audio.IsOn()}, {"volume", volume}, {"played", played.names}};
    if (played.dropped > 0) {
        report["dropped"] = played.dropped;
    }
    return nlohmann::ordered_json{{"sounds", report}};
}

} // namespace Zintra
