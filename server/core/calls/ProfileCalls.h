#pragma once

#include "server/core/CallTable.h"

namespace Zintra::Server {

// Player profiles and the display name.
class ProfileCalls {
public:
    static void Register(CallTable& table);
};

} // namespace Zintra::Server
