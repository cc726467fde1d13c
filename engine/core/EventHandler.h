#pragma once

#include <array>
#include <atomic>
#include <compare>
#include <cstdint>
#include <cstring>
#include <functional>
#include <tuple>
#include <type_traits>
#include <utility>

namespace Engine {

// One callback of an Event, called with (sender, args). Handlers have an identity: two handlers bound
// from the same object and member function are equal, so code can remove or key a map by a handler it
// re-creates; a handler made from any other callable gets a fresh identity that its copies share.
template <typename Args, typename Sender = void> class EventHandler {
public:
    using Function = std::function<void(Sender*, const Args&)>;

    template <typename Callable>
    requires std::is_invocable_v<Callable&, Sender*, const Args&> &&
        (!std::is_same_v<std::remove_cvref_t<Callable>, EventHandler>)EventHandler(Callable callable)
        : function(std::move(callable)), callableId(NextCallableId()) {}

    template <typename Object, typename Class>
    requires std::is_base_of_v<Class, Object>
    static EventHandler Bind(Object* object, void (Class::*method)(Sender*, const Args&)) {
        static_assert(sizeof(method) <= sizeof(MethodBytes), "member function pointer larger than expected");
        EventHandler handler;
        Class* target = object;
        handler.function = [target, method](Sender* sender, const Args& args) {
            (target->*method)(sender, args);
        };
        handler.object = target;
        std::memcpy(handler.method.data(), &method, sizeof(method));
        return handler;
    }

    void operator()(Sender* sender, const Args& args) const { function(sender, args); }

    // The bound object, or null for a handler made from a callable.
    const void* Target() const { return object; }

    friend bool operator==(const EventHandler& a, const EventHandler& b) { return a.Key() == b.Key(); }
    friend auto operator<=>(const EventHandler& a, const EventHandler& b) { return a.Key() <=> b.Key(); }

private:
    using MethodBytes = std::array<unsigned char, 2 * sizeof(void*)>;

    EventHandler() = default;

    static std::uint64_t NextCallableId() {
        static std::atomic<std::uint64_t> next{1};
        return next++;
    }

    std::tuple<std::uintptr_t, const MethodBytes&, std::uint64_t> Key() const {
        return {reinterpret_cast<std::uintptr_t>(object), method, callableId};
    }

    Function function;
    const void* object = nullptr;
    MethodBytes method{};
    std::uint64_t callableId = 0;
};

} // namespace Engine
