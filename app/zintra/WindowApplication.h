#pragma once

#include "engine/app/Application.h"

#include <memory>

namespace Zintra::App {

// The application the game's window runs as: the desktop's with its clipboard, or in a browser
// page the page's.
std::unique_ptr<Engine::Application> WindowApplication(Engine::ApplicationOptions options);

} // namespace Zintra::App
