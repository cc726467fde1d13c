#pragma once

#include "server/core/Request.h"
#include "server/core/Response.h"
#include "server/core/ServerSettings.h"
#include "server/core/Storage.h"

#include <memory>

namespace Zintra::Server {

class CallRouter;

// The backend of one title: takes a call (operation, headers, body) and gives the answer (status,
// headers, JSON envelope). The HTTP front and a game that links the server in both come here, so every
// rule lives once. Handle may be called from several threads at once; it never throws.
class ServerCore {
public:
    ServerCore(ServerSettings settings, std::unique_ptr<Storage> storage);
    ~ServerCore();
    ServerCore(const ServerCore&) = delete;
    ServerCore& operator=(const ServerCore&) = delete;

    [[nodiscard]] Response Handle(const Request& request);

    [[nodiscard]] Storage& GetStorage() { return *storage_; }
    [[nodiscard]] const ServerSettings& Settings() const { return settings_; }

private:
    ServerSettings settings_;
    std::unique_ptr<Storage> storage_;
    std::unique_ptr<CallRouter> router_;
};

} // namespace Zintra::Server
