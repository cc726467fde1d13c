#pragma once

#include <nlohmann/json.hpp>

namespace Engine {
class Scene;
}

namespace Zintra {

// What scripted play prints for the scores board showing (else the first): its panel, the tab
// showing, its title and score header and its rows, as {"scores": {"panel":…,"tab":…,"board":…,
// "header":…,"rows":[{"rank":…,"score":…}]}}, the online boards' rows with their "name" column too,
// or {"scores": null} while the scene has no board. The rows' dates and player ids are left out:
// they change from run to run.
class TopScoresProbe {
public:
    static nlohmann::ordered_json Report(const Engine::Scene& scene);
};

} // namespace Zintra
