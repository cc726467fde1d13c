#pragma once

#include "platform/sdl/FramePacer.h"

namespace Engine::Sdl {

// Ends a frame of the window's loop. On a desktop the loop keeps the thread: with vsync the present
// already waited for the display, without it the pacer waits for the frame's deadline. In a browser
// page the loop must hand the thread back to the page every frame, and gets it again at the page's
// next animation frame.
void WaitForNextFrame(bool presentWaitsForDisplay, FramePacer& pacer);

} // namespace Engine::Sdl
