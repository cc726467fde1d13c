#pragma once

#include "library/online/BackendTransport.h"

#include <functional>
#include <memory>
#include <mutex>
#include <stop_token>
#include <thread>
#include <utility>
#include <vector>

namespace Orvalis::Cloud::PlayfabIntegration {

// Stands in for a transport that takes a while to make (its library loads after the first frame):
// it is made on a worker thread, calls sent before it is ready go out, in order, once it is, and when
// it cannot be made they and every later call fail at once, as with an unreachable backend.
class LateTransport : public BackendTransport {
public:
    static constexpr const char* FAILURE = "the network module is not loaded";
    // Runs on the worker; null when there is no transport. Should give up soon once stop is
    // requested: the transport is being destroyed.
    using Make = std::function<std::unique_ptr<BackendTransport>(std::stop_token stop)>;

    explicit LateTransport(Make make);
    ~LateTransport() override;
    LateTransport(const LateTransport&) = delete;
    LateTransport& operator=(const LateTransport&) = delete;

    void Send(TransportRequest request, Done done) override;

private:
    void Receive(std::unique_ptr<BackendTransport> made);
    // With the lock held, once ready.
    void Forward(TransportRequest request, Done done);

    std::mutex mutex;
    std::vector<std::pair<TransportRequest, Done>> waiting;
    std::unique_ptr<BackendTransport> transport;
    bool ready = false;
    // Last: stopped and joined before the rest goes.
    std::jthread worker;
};

} // namespace Orvalis::Cloud::PlayfabIntegration
