#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Orvalis::Cloud::PlayfabIntegration {

// One call as it goes over the wire: "/Client/GetTitleData", its headers and its JSON body.
struct TransportRequest {
    std::string path;
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
};

// What came back: the HTTP status and body, or why nothing came back.
struct TransportReply {
    long httpStatus = 0;
    std::string body;
    // Set when there is no answer (no connection, a timeout, the transport stopping).
    std::optional<std::string> failure;
};

// Carries calls to a backend and their answers back. Send never blocks; done runs once per
// request, on any thread (also inside Send), so callers only hand the reply on from it.
// Destroying a transport stops it within a second: requests still open are dropped and their
// done is never called.
class BackendTransport {
public:
    using Done = std::function<void(TransportReply)>;

    virtual ~BackendTransport() = default;
    virtual void Send(TransportRequest request, Done done) = 0;
};

} // namespace Orvalis::Cloud::PlayfabIntegration
