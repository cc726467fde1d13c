#pragma once

#include "library/online/BackendTransport.h"

namespace Orvalis::Cloud::PlayfabIntegration {

// The backend switched off: every call fails at once, as a network without a server would.
class OffTransport : public BackendTransport {
public:
    static constexpr const char* FAILURE = "the backend is switched off";

    void Send(TransportRequest request, Done done) override;
};

} // namespace Orvalis::Cloud::PlayfabIntegration
