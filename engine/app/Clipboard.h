#pragma once

#include <string>

namespace Engine {

// The system clipboard of a platform that has one.
class Clipboard {
public:
    virtual ~Clipboard() = default;
    // Whether the text is now on the clipboard.
    virtual bool SetText(const std::string& text) = 0;
};

} // namespace Engine
