/*
 * Carries POST requests over libcurl on one worker thread. Send queues a call and wakes the
 * worker, which takes over the whole queue, turns the calls into curl transfers, drives them
 * together and hands each result to its callback. Callbacks therefore run on the worker thread,
 * not on the sender's. The mutex guards the queue and the stop flag; the open transfers belong to
 * the worker alone and need no lock.
 */
#include "library/online/http/HttpTransport.h"

#include <curl/curl.h>

#include <memory>
#include <stdexcept>

namespace Orvalis::Cloud::PlayfabIntegration {

namespace {

// curl_global_init works on the whole process, so all transports share this flag and the first one
// constructed makes the call.
std::once_flag curlInitialised;

// Called once per received chunk, hence the append. libcurl aborts a transfer when the returned
// count differs from the bytes delivered.
size_t AppendBody(char* data, size_t size, size_t count, void* target) {
    static_cast<std::string*>(target)->append(data, size * count);
    return size * count;
}

CURLM* Multi(void* handle) {
    return static_cast<CURLM*>(handle);
}

} // namespace

// Owns what libcurl merely points to during a call: the body, the header list and the answer
// buffer. It lives on the heap, so those addresses stay valid when its owning pointer moves into
// or out of the map.
struct HttpTransport::Transfer {
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    std::string body;
    std::string answer;
    Done done;

    ~Transfer() {
        curl_slist_free_all(headers);
        curl_easy_cleanup(easy);
    }
};

HttpTransport::HttpTransport(std::string address, long timeout)
    : baseAddress(std::move(address)), timeoutMilliseconds(timeout) {
    while (!baseAddress.empty() && baseAddress.back() == '/') {
        baseAddress.pop_back();
    }
    std::call_once(curlInitialised, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    multi = curl_multi_init();
    if (!multi) {
        throw std::runtime_error("HttpTransport: libcurl could not start");
    }
    // Started last, because Run uses the multi handle at once and a throw above must not leave a
    // running thread behind.
    worker = std::thread([this] { Run(); });
}

HttpTransport::~HttpTransport() {
    {
        std::lock_guard lock(mutex);
        stopping = true;
    }
    // Cuts the worker's poll short, which could otherwise delay the join by up to a second. The
    // multi handle may be cleaned up only after the join, as the worker uses it until then.
    curl_multi_wakeup(Multi(multi));
    worker.join();
    curl_multi_cleanup(Multi(multi));
}

void HttpTransport::Send(TransportRequest request, Done done) {
    {
        std::lock_guard lock(mutex);
        queued.push_back({std::move(request), std::move(done)});
    }
    curl_multi_wakeup(Multi(multi));
}

void HttpTransport::Run() {
    std::vector<Queued> starting;
    while (true) {
        {
            std::lock_guard lock(mutex);
            if (stopping) {
                break;
            }
            // StartTransfers left this vector empty, so the swap also empties the queue and the
            // lock is held only for a moment.
            starting.swap(queued);
        }
        // From here on the lock is free, so a callback may call Send without a deadlock; its
        // request waits for the next round.
        StartTransfers(starting);
        int running = 0;
        curl_multi_perform(Multi(multi), &running);
        FinishTransfers();
        // Sleeps until a socket is ready, a wakeup comes or 1000 ms pass. libcurl remembers a
        // wakeup sent before the poll begins, so a call queued just now is not held up.
        curl_multi_poll(Multi(multi), nullptr, 0, 1000, nullptr);
    }
    // Open transfers are dropped unanswered: their owner is going away.
    for (auto& [easy, transfer] : active) {
        // An easy handle must leave the multi handle before Transfer's destructor cleans it up.
        curl_multi_remove_handle(Multi(multi), easy);
    }
    active.clear();
}

void HttpTransport::StartTransfers(std::vector<Queued>& starting) {
    for (Queued& call : starting) {
        auto transfer = std::make_unique<Transfer>();
        transfer->easy = curl_easy_init();
        transfer->body = std::move(call.request.body);
        transfer->done = std::move(call.done);
        for (const auto& [name, value] : call.request.headers) {
            transfer->headers = curl_slist_append(transfer->headers, (name + ": " + value).c_str());
        }
        // Without it curl would wait for a "100 Continue" before sending larger bodies.
        transfer->headers = curl_slist_append(transfer->headers, "Expect:");
        std::string url = baseAddress + call.request.path;
        CURL* easy = transfer->easy;
        // libcurl copies the URL, so the local string may go; it does not copy the POST body,
        // which is why that is kept in the transfer.
        curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
        curl_easy_setopt(easy, CURLOPT_POST, 1L);
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, transfer->body.c_str());
        // The explicit size lets a body with zero bytes in it go out whole instead of ending at
        // the first one.
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(transfer->body.size()));
        curl_easy_setopt(easy, CURLOPT_HTTPHEADER, transfer->headers);
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, AppendBody);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, &transfer->answer);
        curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, timeoutMilliseconds);
        // Keeps libcurl from using signals for timeouts, which do not mix with a worker thread.
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
        curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
        if (curl_multi_add_handle(Multi(multi), easy) != CURLM_OK) {
            TransportReply reply;
            reply.failure = "the request could not be started";
            // The caller still gets its one answer. The transfer never enters the map and is freed
            // when this pass of the loop ends.
            transfer->done(std::move(reply));
            continue;
        }
        active.emplace(easy, std::move(transfer));
    }
    starting.clear();
}

void HttpTransport::FinishTransfers() {
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(Multi(multi), &left)) {
        auto found = message->msg == CURLMSG_DONE ? active.find(message->easy_handle) : active.end();
        if (found == active.end()) {
            continue;
        }
        std::unique_ptr<Transfer> transfer = std::move(found->second);
        active.erase(found);
        // The message belongs to libcurl and is no longer valid once its handle is removed, so the
        // result is copied first.
        CURLcode result = message->data.result;
        curl_multi_remove_handle(Multi(multi), transfer->easy);
        TransportReply reply;
        // CURLE_OK means that an HTTP answer arrived, not that the server agreed: a 404 or 500
        // also comes through here, with its status and body.
        if (result == CURLE_OK) {
            curl_easy_getinfo(transfer->easy, CURLINFO_RESPONSE_CODE, &reply.httpStatus);
            reply.body = std::move(transfer->answer);
        } else {
            reply.failure = curl_easy_strerror(result);
        }
        transfer->done(std::move(reply));
    }
}

} // namespace Orvalis::Cloud::PlayfabIntegration
