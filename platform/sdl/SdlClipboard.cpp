/*
 * Hands text to the desktop clipboard through SDL, turning a non-zero result into a logged warning
 * and false.
 */
#include "platform/sdl/SdlClipboard.h"

#include "engine/Log.h"

#include <SDL2/SDL.h>

namespace Engine::Sdl {

bool SdlClipboard::SetText(const std::string& text) {
    if (SDL_SetClipboardText(text.c_str()) != 0) {
        Log::Warning(std::string("Clipboard: the text was not copied: ") + SDL_GetError());
        return false;
    }
    return true;
}

} // namespace Engine::Sdl
