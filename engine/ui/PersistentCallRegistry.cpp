/*
 * Finds a method by name and tries its calls in registration order until one accepts the target's
 * type.
 */
#include "engine/ui/PersistentCallRegistry.h"

namespace Engine {

std::map<std::string, std::vector<PersistentCallRegistry::Call>>& PersistentCallRegistry::Calls() {
    // Built on first use, so registering works even during static initialisation.
    static std::map<std::string, std::vector<Call>> calls;
    return calls;
}

bool PersistentCallRegistry::Invoke(Component& target, const std::string& method,
                                    const std::string& argument) {
    const auto found = Calls().find(method);
    if (found == Calls().end()) {
        return false;
    }
    for (const Call& call : found->second) {
        if (call(target, argument)) {
            return true;
        }
    }
    return false;
}

} // namespace Engine
