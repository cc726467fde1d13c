#include "engine/ui/PersistentCalls.h"

#include "engine/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/serialization/FieldVisitor.h"
#include "engine/ui/PersistentCallRegistry.h"

namespace Engine {

void PersistentCalls::Describe(FieldVisitor& fields, std::string_view prefix) {
    // The visitor may keep the names, so they live as long as this object.
    if (targetsName.empty()) {
        targetsName = std::string(prefix) + "Targets";
        methodsName = std::string(prefix) + "Methods";
        argumentsName = std::string(prefix) + "Arguments";
    }
    fields.Reference(targetsName, targets);
    fields.Field(methodsName, methods);
    fields.Field(argumentsName, arguments);
}

void PersistentCalls::Add(Component* target, std::string method, std::string argument) {
    // A file may give fewer methods or arguments than targets; line them up first.
    methods.resize(targets.size());
    arguments.resize(targets.size());
    targets.push_back(target);
    methods.push_back(std::move(method));
    arguments.push_back(std::move(argument));
}

void PersistentCalls::Invoke() const {
    // By index: a listener may change the lists it is called from.
    for (size_t i = 0; i < targets.size(); ++i) {
        const std::string method = i < methods.size() ? methods[i] : std::string();
        const std::string argument = i < arguments.size() ? arguments[i] : std::string();
        if (targets[i] == nullptr) {
            Log::Error("PersistentCalls: listener " + method + " has no target.");
        } else if (!PersistentCallRegistry::Invoke(*targets[i], method, argument)) {
            Log::Error("PersistentCalls: no method " + method + " registered for the target on " +
                       targets[i]->Owner().Name() + ".");
        }
    }
}

} // namespace Engine
