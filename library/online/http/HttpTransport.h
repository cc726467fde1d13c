#pragma once

#include "library/online/BackendTransport.h"

#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

namespace Orvalis::Cloud::PlayfabIntegration {

// Calls over HTTP(S) with libcurl's multi interface on one worker thread: connections are kept
// alive and reused, certificates are verified, and a call without an answer within 10 s fails.
// Built into the network module (HttpTransportModule), so the program itself does not load libcurl.
class HttpTransport : public BackendTransport {
public:
    static constexpr long TIMEOUT_MILLISECONDS = 10'000;

    // baseAddress like "http://127.0.0.1:8080" or "https://ABCD.playfabapi.com"; a trailing "/" is dropped.
    explicit HttpTransport(std::string baseAddress, long timeoutMilliseconds = TIMEOUT_MILLISECONDS);
    ~HttpTransport() override;
    HttpTransport(const HttpTransport&) = delete;
    HttpTransport& operator=(const HttpTransport&) = delete;

    // The hosted service's address of a title.
    // Inline: the browser build names the address without linking this transport.
    [[nodiscard]] static std::string HostedBaseAddress(const std::string& titleId) {
        return "https://" + titleId + ".playfabapi.com";
    }

    void Send(TransportRequest request, Done done) override;

private:
    struct Queued {
        TransportRequest request;
        Done done;
    };
    struct Transfer;

    void Run();
    void StartTransfers(std::vector<Queued>& starting);
    void FinishTransfers();

    std::string baseAddress;
    long timeoutMilliseconds;
    // libcurl's multi handle (a CURLM*).
    void* multi = nullptr;
    // The worker's open transfers by their easy handle; only the worker touches them.
    std::unordered_map<void*, std::unique_ptr<Transfer>> active;
    std::mutex mutex;
    std::vector<Queued> queued;
    bool stopping = false;
    std::thread worker;
};

} // namespace Orvalis::Cloud::PlayfabIntegration
