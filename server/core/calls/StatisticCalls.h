#pragma once

#include "server/core/CallTable.h"

namespace Zintra::Server {

// A player's statistics, the server-side write and the definitions of statistics.
class StatisticCalls {
public:
    static void Register(CallTable& table);
};

} // namespace Zintra::Server
