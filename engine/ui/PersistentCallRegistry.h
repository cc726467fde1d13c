#pragma once

#include "engine/scene/Component.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace Engine {

// The methods that templates may bind listeners to, by name. The game registers
// them once at start-up, before scenes are loaded:
//   PersistentCallRegistry::Register<GameController>("OnNumberEntry",
//       [](GameController& c, const std::string& argument) { c.OnNumberEntry(std::stoi(argument)); });
class PersistentCallRegistry {
public:
    template <typename T>
    static void Register(const std::string& method, std::function<void(T&, const std::string&)> call) {
        Calls()[method].push_back([call = std::move(call)](Component& target, const std::string& argument) {
            T* typed = dynamic_cast<T*>(&target);
            if (typed == nullptr) {
                return false;
            }
            call(*typed, argument);
            return true;
        });
    }

    // Calls the method registered under that name for the target's type;
    // returns false when there is none.
    static bool Invoke(Component& target, const std::string& method, const std::string& argument);

private:
    using Call = std::function<bool(Component&, const std::string&)>;
    static std::map<std::string, std::vector<Call>>& Calls();
};

} // namespace Engine
