#pragma once

#include "server/core/CallTable.h"

namespace Zintra::Server {

// The three logins: an id linked to one player, created on demand, answered with a session ticket.
class LoginCalls {
public:
    static void Register(CallTable& table);
};

} // namespace Zintra::Server
