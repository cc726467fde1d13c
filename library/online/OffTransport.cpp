/*
 * Answers each request inside Send itself, with a failure and no network access.
 */
#include "library/online/OffTransport.h"

namespace Orvalis::Cloud::PlayfabIntegration {

void OffTransport::Send(TransportRequest /*request*/, Done done) {
    TransportReply reply;
    reply.failure = FAILURE;
    done(std::move(reply));
}

} // namespace Orvalis::Cloud::PlayfabIntegration
