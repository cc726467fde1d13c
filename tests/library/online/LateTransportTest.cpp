/*
 * Checks a transport that takes calls while the real one is still being made. Release supplies the
 * making function, which waits until the test fulfils a promise or a stop is requested. Calls sent
 * before that are held, then passed on in order, or failed when making yields nothing. Destroying
 * the transport first ends the wait and leaves the held call unanswered.
 */
#include "library/online/LateTransport.h"

#include "tests/common/ScriptedTransport.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <memory>

using testing::ElementsAre;

namespace {

using namespace Orvalis::Cloud::PlayfabIntegration;
using TestSupport::ScriptedTransport;

// A Make that waits until the test lets it go, or until stopped.
struct Release {
    std::promise<void> go;
    // Initialised from go, so it has to stay declared after it.
    std::shared_future<void> released = go.get_future().share();

    // The function keeps a pointer to this object, so a Release must outlive the transport using
    // it; the tests declare it first. A null log makes it return no transport.
    LateTransport::Make Making(std::shared_ptr<ScriptedTransport::Log> log) {
        return [this, log](std::stop_token stop) -> std::unique_ptr<BackendTransport> {
            // Waiting in slices of 5 ms lets a requested stop be noticed even if the promise is
            // never fulfilled.
            while (released.wait_for(std::chrono::milliseconds(5)) != std::future_status::ready) {
                if (stop.stop_requested()) {
                    return nullptr;
                }
            }
            return log ? std::make_unique<ScriptedTransport>(log) : nullptr;
        };
    }
};

TEST(LateTransportTest, CallsSentBeforeTheTransportIsMadeGoOutInOrderOnceItIs) {
    auto sent = std::make_shared<ScriptedTransport::Log>();
    Release release;
    LateTransport transport(release.Making(sent));
    transport.Send({"/first", {}, "{}"}, [](TransportReply) {});
    transport.Send({"/second", {}, "{}"}, [](TransportReply) {});
    EXPECT_EQ(sent->Count(), 0u);
    release.go.set_value();
    transport.Send({"/third", {}, "{}"}, [](TransportReply) {});
    // Calls are passed on at a time the test does not control, so it polls, and gives up after ten
    // seconds instead of hanging.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (sent->Count() < 3 && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_EQ(sent->Count(), 3u);
    EXPECT_EQ(sent->Request(0).path, "/first");
    EXPECT_EQ(sent->Request(1).path, "/second");
    EXPECT_EQ(sent->Request(2).path, "/third");
}

TEST(LateTransportTest, WithoutATransportEveryCallFailsAsIfTheBackendWereUnreachable) {
    Release release;
    LateTransport transport(release.Making(nullptr));
    std::promise<TransportReply> early;
    transport.Send({"/early", {}, "{}"},
                   [&early](TransportReply reply) { early.set_value(std::move(reply)); });
    release.go.set_value();
    const TransportReply reply = early.get_future().get();
    EXPECT_EQ(reply.failure, LateTransport::FAILURE);
    std::promise<TransportReply> later;
    transport.Send({"/later", {}, "{}"},
                   [&later](TransportReply reply) { later.set_value(std::move(reply)); });
    EXPECT_EQ(later.get_future().get().failure, LateTransport::FAILURE);
}

TEST(LateTransportTest, DestroyedBeforeItIsMadeItStopsMakingAndAnswersNothing) {
    Release release;
    bool answered = false;
    {
        // The promise stays unfulfilled, so only the stop requested on destruction can end the
        // making.
        LateTransport transport(release.Making(std::make_shared<ScriptedTransport::Log>()));
        transport.Send({"/never", {}, "{}"}, [&answered](TransportReply) { answered = true; });
    }
    EXPECT_FALSE(answered);
}

} // namespace
