#pragma once

#include <nlohmann/json.hpp>

namespace Engine {
class Scene;
}

namespace Zintra {

// What scripted play prints for the Quib's outfit: per part of the catalog, the choice shown and
// the one saved, as {"customization": [{"part":…,"shown":…,"saved":…}, …]}; an empty list while
// the scene has no controller or no catalog. Null stands for no choice.
class CustomizationProbe {
public:
    static nlohmann::ordered_json Report(const Engine::Scene& scene);
};

} // namespace Zintra
