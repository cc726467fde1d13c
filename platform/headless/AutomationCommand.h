#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace Platform::Headless {

// One line of an automation script, already checked for shape.
struct AutomationCommand {
    enum class Kind {
        Frames,
        Wait,
        Tap,
        Touch,
        Key,
        Type,
        Burst,
        Input,
        Print,
        Screenshot,
        Dump,
        Settle,
        Quit
    };

    Kind kind = Kind::Frames;
    int frames = 0;
    float seconds = 0;  // wait, touch and type spacing; 0 means one frame
    float x = 0, y = 0; // touch position in screen pixels
    std::string name;   // tap/input/print text target, print topic, key name, file
    std::string text;   // input text, typed or burst digits

    // Returns nothing for blank and comment lines. Throws AutomationScriptError.
    static std::optional<AutomationCommand> Parse(std::string_view line);
};

class AutomationScriptError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace Platform::Headless
