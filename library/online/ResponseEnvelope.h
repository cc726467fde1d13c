#pragma once

#include "library/online/BackendTransport.h"
#include "library/online/PlayFabError.h"

#include <nlohmann/json.hpp>

#include <variant>

namespace Orvalis::Cloud::PlayfabIntegration {

// Reads the envelope around every answer: the result's "data" on success, else the error it
// carries. The envelope's "code" decides, not the HTTP status, since a backend may be asked to
// report errors with status 200. Anything that is not an envelope becomes ServiceUnavailable.
class ResponseEnvelope {
public:
    using Outcome = std::variant<nlohmann::json, PlayFabError>;

    [[nodiscard]] static Outcome Read(const TransportReply& reply);
};

} // namespace Orvalis::Cloud::PlayfabIntegration
