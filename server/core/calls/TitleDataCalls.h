#pragma once

#include "server/core/CallTable.h"

namespace Zintra::Server {

// Title data: text values by key, read by players, written by the title's owner.
class TitleDataCalls {
public:
    static void Register(CallTable& table);
};

} // namespace Zintra::Server
