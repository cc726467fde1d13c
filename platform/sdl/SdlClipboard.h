#pragma once

#include "engine/app/Clipboard.h"

namespace Engine::Sdl {

// The desktop's clipboard through SDL; needs SDL's video subsystem, which the window starts.
class SdlClipboard : public Clipboard {
public:
    bool SetText(const std::string& text) override;
};

} // namespace Engine::Sdl
