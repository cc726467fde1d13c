#pragma once

#include "server/core/CallTable.h"

namespace Zintra::Server {

// ExecuteCloudScript with the one built-in function, updateStats.
class CloudScriptCalls {
public:
    static void Register(CallTable& table);
};

} // namespace Zintra::Server
