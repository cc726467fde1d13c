#pragma once

#include "engine/core/EventHandler.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace Engine {

// A list of handlers called in the order they were added. Invoke walks the list as it was when the
// call began, so a handler may add or remove handlers (itself included) without disturbing the call.
// Copying the list happens only on Add/Remove; Invoke does not allocate.
template <typename Args, typename Sender = void> class Event {
public:
    using Handler = EventHandler<Args, Sender>;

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

    void Invoke(Sender* sender, const Args& args) const {
        const std::shared_ptr<const std::vector<Handler>> current = handlers;
        for (const Handler& handler : *current) {
            handler(sender, args);
        }
    }

    void Clear() { handlers = Empty(); }
    size_t Count() const { return handlers->size(); }
    bool IsEmpty() const { return handlers->empty(); }

private:
    static std::shared_ptr<const std::vector<Handler>> Empty() {
        static const auto empty = std::make_shared<const std::vector<Handler>>();
        return empty;
    }

    std::shared_ptr<const std::vector<Handler>> handlers = Empty();
};

} // namespace Engine
