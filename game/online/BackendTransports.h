#pragma once

#include "game/online/BackendChoice.h"
#include "library/online/BackendTransport.h"

#include <memory>

namespace Engine {
class Application;
}

namespace Zintra::Cloud {

// The transport of a backend choice. On a desktop: the built-in backend (off when it cannot open
// its file), a server over HTTP, or off. A browser page has neither libcurl nor the server core,
// so there every choice is off and the page plays from its records.
std::unique_ptr<Orvalis::Cloud::PlayfabIntegration::BackendTransport>
MakeBackendTransport(const BackendChoice& choice, Engine::Application& application);

} // namespace Zintra::Cloud
