#pragma once

#include "server/core/RequestFields.h"
#include "server/core/ServerSettings.h"
#include "server/core/SessionTickets.h"
#include "server/core/Storage.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>

namespace Zintra::Server {

// What one call works with: its body, who called (the ticket's player; empty on logins and on
// /Server and /Admin calls), the moment it arrived, and the server's storage and settings.
struct CallContext {
    const nlohmann::ordered_json& body;
    RequestFields fields;
    std::string callerId;
    std::int64_t nowMilliseconds = 0;
    std::string remoteAddress;
    Storage& storage;
    const ServerSettings& settings;
    const SessionTickets& tickets;

    // Calls that write for the caller check first that the ticket's player exists: a ticket stays valid
    // when the storage behind it was emptied, and must not make players out of nothing.
    void RequireCaller() const;
};

} // namespace Zintra::Server
