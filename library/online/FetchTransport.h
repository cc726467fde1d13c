#pragma once

#include "library/online/BackendTransport.h"

#include <set>

namespace Orvalis::Cloud::PlayfabIntegration {

// Calls with the browser's fetch to the server the page came from: each call's path is taken
// relative to the page's address, so the same origin answers and no cross-origin rules apply. A
// call without an answer within 10 s fails. Answers arrive from the browser's event loop, which
// runs only while the game's loop waits for the next frame, so done runs on the main thread.
class FetchTransport : public BackendTransport {
public:
    static constexpr int TIMEOUT_MILLISECONDS = 10'000;

    explicit FetchTransport(int timeoutMilliseconds = TIMEOUT_MILLISECONDS);
    ~FetchTransport() override;
    FetchTransport(const FetchTransport&) = delete;
    FetchTransport& operator=(const FetchTransport&) = delete;

    void Send(TransportRequest request, Done done) override;

    // Called from the page's script with a call's answer; ids of dropped calls are passed over.
    static char* ReplyBuffer(int id, int httpStatus, int length);
    static void Finish(int id, int failure);

private:
    int timeoutMilliseconds;
    std::set<int> open;
};

} // namespace Orvalis::Cloud::PlayfabIntegration
