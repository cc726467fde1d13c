#pragma once

#include "engine/core/EventHandler.h"
#include "engine/core/Subscription.h"

#include <algorithm>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

namespace Engine {

// A list of handlers called in the order they were added. Invoke walks the list as it was when the
// call began, so a handler may add or remove handlers (itself included) without disturbing the call.
// Copying the list happens only on Add/Remove; Invoke does not allocate.
//
// Subscribe is the form for new code: the handler stays while its Subscription lives. Add and
// Remove are for a subscriber that removes itself. With an Owner class only the owner raises the
// event (Invoke is private to everyone else); without one anyone may.
template <typename Args, typename Sender = void, typename Owner = void> class Event {
public:
    using Handler = EventHandler<Args, Sender>;

    Event() = default;
    // A copy has the handlers but not the subscriptions: those stay with the original.
    Event(const Event& other) : handlers(other.handlers) {}
    Event& operator=(const Event& other) {
        if (this != &other) {
            handlers = other.handlers;
            self.reset();
        }
        return *this;
    }
    // A move takes the subscriptions along.
    Event(Event&& other) noexcept
        : handlers(std::exchange(other.handlers, Empty())), self(std::move(other.self)) {
        if (self) {
            *self = this;
        }
    }
    Event& operator=(Event&& other) noexcept {
        if (this != &other) {
            handlers = std::exchange(other.handlers, Empty());
            self = std::move(other.self);
            if (self) {
                *self = this;
            }
        }
        return *this;
    }
    ~Event() = default;

    [[nodiscard]] Subscription Subscribe(Handler handler) {
        if (!self) {
            self = std::make_shared<Event*>(this);
        }
        Add(handler);
        return Subscription([event = std::weak_ptr<Event*>(self), handler = std::move(handler)] {
            if (const std::shared_ptr<Event*> alive = event.lock()) {
                (*alive)->Remove(handler);
            }
        });
    }

    void Add(Handler handler) {
        auto next = std::make_shared<std::vector<Handler>>(*handlers);
        next->push_back(std::move(handler));
        handlers = std::move(next);
    }

    // Removes the most recently added equal handler; returns whether there was one.
    bool Remove(const Handler& handler) {
        auto found = std::find(handlers->rbegin(), handlers->rend(), handler);
        if (found == handlers->rend()) {
            return false;
        }
        auto next = std::make_shared<std::vector<Handler>>(*handlers);
        next->erase(next->begin() + (std::distance(found, handlers->rend()) - 1));
        handlers = std::move(next);
        return true;
    }

    bool Contains(const Handler& handler) const {
        return std::find(handlers->begin(), handlers->end(), handler) != handlers->end();
    }

    void Invoke(Sender* sender, const Args& args) const requires std::is_void_v<Owner> {
        Raise(sender, args);
    }

    void Clear() { handlers = Empty(); }
    size_t Count() const { return handlers->size(); }
    bool IsEmpty() const { return handlers->empty(); }

private:
    friend Owner;

    void Invoke(Sender* sender, const Args& args) const requires(!std::is_void_v<Owner>) {
        Raise(sender, args);
    }

    void Raise(Sender* sender, const Args& args) const {
        const std::shared_ptr<const std::vector<Handler>> current = handlers;
        for (const Handler& handler : *current) {
            handler(sender, args);
        }
    }

    static std::shared_ptr<const std::vector<Handler>> Empty() {
        static const auto empty = std::make_shared<const std::vector<Handler>>();
        return empty;
    }

    std::shared_ptr<const std::vector<Handler>> handlers = Empty();
    // Where this event is, for its subscriptions; made by the first Subscribe.
    std::shared_ptr<Event*> self;
};

} // namespace Engine
