#pragma once

#include <nlohmann/json.hpp>

namespace Engine {
class Scene;
}

namespace Zintra {

// What scripted play prints about sound: {"sounds": {"on": …, "volume": …, "played": [names…]}}: the
// switch, the volume (0-1) and the sounds that sounded since the previous print, oldest first; "dropped"
// counts older ones that no longer fitted, and appears only when some did.
class SoundProbe {
public:
    static nlohmann::ordered_json Report(Engine::Scene& scene);
};

} // namespace Zintra
