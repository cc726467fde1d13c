#pragma once

#include <functional>
#include <utility>

namespace Engine {

// One handler's place in an Event, owned by whoever subscribed: destroying the subscription (or
// calling End) removes the handler, so a subscriber that dies first leaves nothing behind to call
// it. An event that dies first makes its subscriptions inert. Move-only; empty when default-made
// or moved from.
class Subscription {
public:
    Subscription() = default;
    Subscription(Subscription&& other) noexcept : end(std::exchange(other.end, nullptr)) {}
    Subscription& operator=(Subscription&& other) noexcept {
        if (this != &other) {
            End();
            end = std::exchange(other.end, nullptr);
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { End(); }

    // Removes the handler now; nothing when it is gone already.
    void End() {
        if (end) {
            std::exchange(end, nullptr)();
        }
    }

private:
    template <typename, typename, typename> friend class Event;
    explicit Subscription(std::function<void()> remove) : end(std::move(remove)) {}

    std::function<void()> end;
};

} // namespace Engine
