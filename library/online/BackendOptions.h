#pragma once

#include "library/online/BackendTransport.h"

#include <functional>
#include <memory>
#include <string>

namespace Engine {
class Application;
}

namespace Orvalis::Cloud::PlayfabIntegration {

// Which backend the client talks to: the title id sent with every login and the transport that
// carries the calls, made when the manager is initialized (so it can use the data folder).
struct BackendOptions {
    std::string titleId;
    std::function<std::unique_ptr<BackendTransport>(Engine::Application&)> makeTransport;
};

} // namespace Orvalis::Cloud::PlayfabIntegration
