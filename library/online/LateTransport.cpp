/*
 * Queues calls until the worker has finished making the real transport, then passes them on, with
 * one mutex guarding queue, flag and transport.
 */
#include "library/online/LateTransport.h"

namespace Orvalis::Cloud::PlayfabIntegration {

LateTransport::LateTransport(Make make)
    : worker([this, make = std::move(make)](std::stop_token stop) {
          std::unique_ptr<BackendTransport> made = make(stop);
          // Once stop is requested the new transport is dropped, and queued calls are not sent.
          if (!stop.stop_requested()) {
              Receive(std::move(made));
          }
      }) {}

LateTransport::~LateTransport() {
    worker.request_stop();
    // Waits for make to return, so destruction takes as long as make needs to notice the stop.
    worker.join();
}

void LateTransport::Receive(std::unique_ptr<BackendTransport> made) {
    // Sent under the lock, so a call made meanwhile cannot overtake those that waited.
    std::lock_guard lock(mutex);
    transport = std::move(made);
    // Kept apart from transport because null is a final result too, on which Forward fails the
    // calls.
    ready = true;
    for (auto& [request, done] : waiting) {
        Forward(std::move(request), std::move(done));
    }
    waiting.clear();
}

void LateTransport::Send(TransportRequest request, Done done) {
    std::lock_guard lock(mutex);
    if (ready) {
        Forward(std::move(request), std::move(done));
    } else {
        waiting.emplace_back(std::move(request), std::move(done));
    }
}

void LateTransport::Forward(TransportRequest request, Done done) {
    if (transport != nullptr) {
        transport->Send(std::move(request), std::move(done));
    } else {
        done(TransportReply{0, {}, FAILURE});
    }
}

} // namespace Orvalis::Cloud::PlayfabIntegration
