#pragma once

#include "engine/core/Event.h"
#include "engine/ui/PersistentCalls.h"

#include <functional>
#include <utility>

namespace Engine {

// A UI element's event (a button's click, an input field's end of edit). It has
// two kinds of listeners: those stored in the template (persistent calls, part
// of the element's data, copied with it) and those added by code. Code can
// remove only its own: RemoveAllListeners leaves the template's listeners alone.
// Invoke calls the template's listeners first, then code's, in the order added.
template <typename Args, typename Sender> class UiEvent {
public:
    using Handler = EventHandler<Args, Sender>;

    PersistentCalls persistent;

    Handler AddListener(Handler handler) {
        listeners.Add(handler);
        return handler;
    }
    Handler AddListener(std::function<void()> callback) {
        return AddListener(Handler([callback = std::move(callback)](Sender*, const Args&) { callback(); }));
    }
    bool RemoveListener(const Handler& handler) { return listeners.Remove(handler); }
    void RemoveAllListeners() { listeners.Clear(); }

    [[nodiscard]] size_t PersistentListenerCount() const { return persistent.Count(); }
    [[nodiscard]] size_t ListenerCount() const { return listeners.Count(); }

    void Invoke(Sender* sender, const Args& args) const {
        persistent.Invoke();
        listeners.Invoke(sender, args);
    }

private:
    Event<Args, Sender, UiEvent> listeners;
};

} // namespace Engine
