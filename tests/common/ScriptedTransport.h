#pragma once

#include "library/online/BackendTransport.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace TestSupport {

// A transport whose answers the test gives by hand, in any order, for what a real server cannot
// easily be made to do (a timeout, garbage, answers out of order). Only header-only types are used,
// so any test program that links the online library can use it.
class ScriptedTransport : public Orvalis::Cloud::PlayfabIntegration::BackendTransport {
public:
    using TransportReply = Orvalis::Cloud::PlayfabIntegration::TransportReply;
    using TransportRequest = Orvalis::Cloud::PlayfabIntegration::TransportRequest;

    struct Sent {
        TransportRequest request;
        Done done;
        bool answered = false;
    };

    // Shared so that a test keeps the log after the client took ownership of the transport.
    struct Log {
        std::mutex mutex;
        std::vector<Sent> sent;
        // When set, every request is answered at once with this.
        std::unique_ptr<TransportReply> autoReply;

        size_t Count() {
            std::lock_guard lock(mutex);
            return sent.size();
        }
        TransportRequest Request(size_t index) {
            std::lock_guard lock(mutex);
            return sent.at(index).request;
        }
        nlohmann::json Body(size_t index) { return nlohmann::json::parse(Request(index).body); }
        void Answer(size_t index, TransportReply reply) {
            Done done;
            {
                std::lock_guard lock(mutex);
                done = sent.at(index).done;
                sent.at(index).answered = true;
            }
            done(std::move(reply));
        }
        void AnswerOk(size_t index, const nlohmann::json& data) { Answer(index, Ok(data)); }
        void AnswerError(size_t index, int code, const std::string& name, int number,
                         const std::string& message) {
            Answer(index, Error(code, name, number, message));
        }
    };

    static TransportReply Ok(const nlohmann::json& data) {
        return {200, nlohmann::json{{"code", 200}, {"status", "OK"}, {"data", data}}.dump(), std::nullopt};
    }
    static TransportReply Error(int code, const std::string& name, int number, const std::string& message) {
        nlohmann::json envelope{{"code", code},
                                {"status", "Error"},
                                {"error", name},
                                {"errorCode", number},
                                {"errorMessage", message}};
        return {code, envelope.dump(), std::nullopt};
    }
    static TransportReply Unavailable() {
        return Error(503, "ServiceUnavailable", 1123, "Service unavailable");
    }

    explicit ScriptedTransport(std::shared_ptr<Log> log) : log(std::move(log)) {}

    void Send(TransportRequest request, Done done) override {
        std::unique_ptr<TransportReply> reply;
        {
            std::lock_guard lock(log->mutex);
            log->sent.push_back({std::move(request), done, false});
            if (log->autoReply) {
                reply = std::make_unique<TransportReply>(*log->autoReply);
                log->sent.back().answered = true;
            }
        }
        if (reply) {
            done(std::move(*reply));
        }
    }

private:
    std::shared_ptr<Log> log;
};

} // namespace TestSupport
