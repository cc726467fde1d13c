#pragma once

#include "server/core/CallTable.h"

namespace Zintra::Server {

// The four boards: the whole board from a position, around a player, and both among friends.
class LeaderboardCalls {
public:
    static void Register(CallTable& table);
};

} // namespace Zintra::Server
