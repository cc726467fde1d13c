#pragma once

#include <nlohmann/json.hpp>

namespace Engine {
class Scene;
}

namespace Zintra {

// What scripted play prints for the friends list: whether it is showing, the player's friend code
// and the lines of the list in order, as {"friends": {"showing":…,"code":…,"rows":[…]}}, or
// {"friends": null} while the scene has no friends list.
class FriendsProbe {
public:
    static nlohmann::ordered_json Report(const Engine::Scene& scene);
};

} // namespace Zintra
