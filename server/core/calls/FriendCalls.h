#pragma once

#include "server/core/CallTable.h"

namespace Zintra::Server {

// One-way friend lists of up to 100 players, changed only by their owner.
class FriendCalls {
public:
    static void Register(CallTable& table);
};

} // namespace Zintra::Server
