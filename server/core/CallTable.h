#pragma once

#include "server/core/CallContext.h"
#include "server/core/CallResult.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <map>
#include <string>

namespace Zintra::Server {

// Who may make a call: anyone (the logins), a player with a session ticket, or the title's owner with
// the secret key (/Server and /Admin).
enum class Access { Anyone, Player, SecretKey };

struct Call {
    Access access = Access::Player;
    // Answers the result fields ("data"), or throws ApiError.
    std::function<CallResult(CallContext&)> run;
};

using CallTable = std::map<std::string, Call, std::less<>>;

} // namespace Zintra::Server
