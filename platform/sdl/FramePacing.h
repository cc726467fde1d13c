#pragma once

namespace Engine::Sdl {

// Ends a frame of the window's loop. On a desktop the loop keeps the thread: with vsync the present
// already waited for the display, without it a short sleep keeps the loop near the display's usual
// rate. In a browser page the loop must hand the thread back to the page every frame, and gets it
// again at the page's next animation frame.
void WaitForNextFrame(bool presentWaitsForDisplay);

} // namespace Engine::Sdl
