#pragma once

#include <nlohmann/json.hpp>

namespace Engine {
class Scene;
}

namespace Zintra {

// What scripted play prints for the personal scores board: the tab showing, its title and score
// header and its rows, as {"scores": {"tab":…,"board":…,"header":…,"rows":[{"rank":…,"score":…}]}},
// or {"scores": null} while the scene has no board. The rows' dates are left out: they are the day
// the script was played.
class TopScoresProbe {
public:
    static nlohmann::ordered_json Report(const Engine::Scene& scene);
};

} // namespace Zintra
