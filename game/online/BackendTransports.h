#pragma once

#include "game/online/BackendChoice.h"
#include "library/online/BackendTransport.h"

#include <memory>

namespace Engine {
class Application;
}

namespace Zintra::Cloud {

// The transport of a backend choice. On a desktop: the built-in backend (off when it cannot open
// its file), a server over HTTP, or off. A browser page is always served by some web server, so
// there every choice but off is that server, reached with the browser's fetch (a page from a
// server without the API gets no answers and plays from its records, as off would).
std::unique_ptr<Orvalis::Cloud::PlayfabIntegration::BackendTransport>
MakeBackendTransport(const BackendChoice& choice, Engine::Application& application,
                     const BackendChoice::HttpTransportMaker& makeHttp);

} // namespace Zintra::Cloud
