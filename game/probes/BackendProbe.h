#pragma once

#include <nlohmann/json.hpp>

namespace Engine {
class Scene;
}

namespace Zintra {

// What scripted play prints of the backend, as {"backend": {...}}: whether this run logged in, whether
// that login made a new player, and the player's display name as the backend last answered it (null
// when it never named one); {"backend": null} while the scene has no backend manager. The player's
// id differs on every machine and is left out.
class BackendProbe {
public:
    static nlohmann::ordered_json Report(const Engine::Scene& scene);
};

} // namespace Zintra
