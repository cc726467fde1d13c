#include "library/online/FetchTransport.h"

#include <emscripten.h>
#include <nlohmann/json.hpp>

#include <unordered_map>

namespace Orvalis::Cloud::PlayfabIntegration {

namespace {

// Why a call got no answer, as the script below reports it (the numbers are written there too).
enum Failure { ANSWERED = 0, TIMED_OUT = 1, NO_CONNECTION = 2 };

struct Pending {
    FetchTransport* owner;
    BackendTransport::Done done;
    TransportReply reply;
};

// Every open call of every transport by its id: the script's answers find their call here, and a
// call its transport dropped is no longer found.
std::unordered_map<int, Pending>& OpenCalls() {
    static std::unordered_map<int, Pending> calls;
    return calls;
}

int nextId = 1;

} // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE char* zintra_fetch_reply_buffer(int id, int httpStatus, int length) {
    return FetchTransport::ReplyBuffer(id, httpStatus, length);
}

EMSCRIPTEN_KEEPALIVE void zintra_fetch_finish(int id, int failure) {
    FetchTransport::Finish(id, failure);
}

} // extern "C"

// The answer is copied into the call's reply before the call finishes: ReplyBuffer may grow the
// program's memory, so the script writes only after it returns.
// clang-format off
EM_JS(void, zintra_fetch_start,
      (int id, const char* path, const char* headers, const char* body, int bodyLength, int timeout), {
    var calls = Module.zintraFetchCalls = Module.zintraFetchCalls || {};
    var call = { controller: new AbortController(), timedOut: false };
    calls[id] = call;
    var timer = setTimeout(function () {
        call.timedOut = true;
        call.controller.abort();
    }, timeout);
    var finish = function (status, bytes, failure) {
        clearTimeout(timer);
        if (calls[id] !== call) return;
        delete calls[id];
        if (bytes) {
            var buffer = _zintra_fetch_reply_buffer(id, status, bytes.length);
            if (buffer) HEAPU8.set(bytes, buffer);
        }
        _zintra_fetch_finish(id, failure);
    };
    fetch(UTF8ToString(path), {
        method: "POST",
        headers: JSON.parse(UTF8ToString(headers)),
        body: HEAPU8.slice(body, body + bodyLength),
        signal: call.controller.signal,
        credentials: "same-origin",
        cache: "no-store",
    }).then(function (response) {
        return response.arrayBuffer().then(function (answer) {
            finish(response.status, new Uint8Array(answer), 0);
        });
    }).catch(function () {
        finish(0, null, call.timedOut ? 1 : 2);
    });
});

EM_JS(void, zintra_fetch_abort, (int id), {
    var calls = Module.zintraFetchCalls || {};
    if (calls[id]) {
        calls[id].controller.abort();
        delete calls[id];
    }
});
// clang-format on

FetchTransport::FetchTransport(int timeout) : timeoutMilliseconds(timeout) {}

FetchTransport::~FetchTransport() {
    for (int id : open) {
        zintra_fetch_abort(id);
        OpenCalls().erase(id);
    }
}

void FetchTransport::Send(TransportRequest request, Done done) {
    const int id = nextId++;
    // Relative to the page's address: a page served from a folder of its site still reaches its
    // own server's API beside it.
    std::string path = request.path;
    while (!path.empty() && path.front() == '/') {
        path.erase(path.begin());
    }
    nlohmann::json headers = nlohmann::json::array();
    for (const auto& [name, value] : request.headers) {
        headers.push_back({name, value});
    }
    OpenCalls().emplace(id, Pending{this, std::move(done), {}});
    open.insert(id);
    zintra_fetch_start(id, path.c_str(), headers.dump().c_str(), request.body.data(),
                       static_cast<int>(request.body.size()), timeoutMilliseconds);
}

char* FetchTransport::ReplyBuffer(int id, int httpStatus, int length) {
    const auto found = OpenCalls().find(id);
    if (found == OpenCalls().end()) {
        return nullptr;
    }
    TransportReply& reply = found->second.reply;
    reply.httpStatus = httpStatus;
    reply.body.resize(static_cast<size_t>(length));
    return reply.body.data();
}

void FetchTransport::Finish(int id, int failure) {
    const auto found = OpenCalls().find(id);
    if (found == OpenCalls().end()) {
        return;
    }
    Pending call = std::move(found->second);
    OpenCalls().erase(found);
    call.owner->open.erase(id);
    if (failure == TIMED_OUT) {
        call.reply = {};
        call.reply.failure =
            "no answer within " + std::to_string(call.owner->timeoutMilliseconds / 1000) + " s";
    } else if (failure == NO_CONNECTION) {
        call.reply = {};
        call.reply.failure = "the page's server could not be reached";
    }
    call.done(std::move(call.reply));
}

} // namespace Orvalis::Cloud::PlayfabIntegration
