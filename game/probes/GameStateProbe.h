#pragma once

#include <nlohmann/json.hpp>

namespace Engine {
class Scene;
}

namespace Zintra {

// What scripted play prints as the game's state: the game state and the race counters, as
// {"state": {...}}, or {"state": null} while the scene has no controller. Times and distances are
// rounded to hundredths so the printout reads the same on every machine.
class GameStateProbe {
public:
    static nlohmann::ordered_json Report(const Engine::Scene& scene);
};

} // namespace Zintra
