#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class Component;
class FieldVisitor;

// The listeners a template stores for a UI event: call method i on target i
// with the fixed argument i (for example a number-pad button calling the digit
// handler with "7"). Methods are found by name in the PersistentCallRegistry.
// In a scene file they are three parallel lists; a missing argument is empty:
//   "onClickTargets": ["Game#GameController"], "onClickMethods": ["OnNumberEntry"],
//   "onClickArguments": ["7"]
class PersistentCalls {
public:
    // Names the lists "<prefix>Targets", "<prefix>Methods", "<prefix>Arguments".
    void Describe(FieldVisitor& fields, std::string_view prefix);

    void Add(Component* target, std::string method, std::string argument = "");
    [[nodiscard]] size_t Count() const { return targets.size(); }
    // Logs and skips a call whose target is missing or whose method is unknown for it.
    void Invoke() const;

private:
    std::string targetsName;
    std::string methodsName;
    std::string argumentsName;
    std::vector<Component*> targets;
    std::vector<std::string> methods;
    std::vector<std::string> arguments;
};

} // namespace Engine
