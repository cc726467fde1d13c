#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <typeinfo>

namespace Engine {

class Component;

// dynamic_cast<T*> for components, its answer remembered per class of component. Scene walks ask
// every component of the scene whether it is a T, every frame, and a dynamic_cast that fails compares
// the names of the classes on its way up: here a class already asked about costs a table lookup.
// The answer depends only on the component's class, so the table (one for each T and thread) is
// never stale; classes that do not fit in it are cast every time.
template <typename T, typename From = Component> T* ComponentCast(From* component) {
    static_assert(std::is_base_of_v<Component, std::remove_cv_t<From>>, "ComponentCast casts components");
    if (component == nullptr) {
        return nullptr;
    }
    struct Answer {
        const std::type_info* type;
        bool isT;
    };
    // More than a scene has classes of components.
    constexpr size_t SLOTS = 128;
    thread_local std::array<Answer, SLOTS> answers{};
    const std::type_info* type = &typeid(*component);
    const auto hash = reinterpret_cast<std::uintptr_t>(type);
    size_t slot = (hash >> 4U ^ hash >> 12U) % SLOTS;
    for (size_t probe = 0; probe < SLOTS; ++probe, slot = (slot + 1) % SLOTS) {
        Answer& answer = answers[slot];
        if (answer.type == type) {
            return answer.isT ? static_cast<T*>(component) : nullptr;
        }
        if (answer.type == nullptr) {
            T* cast = dynamic_cast<T*>(component);
            answer = {type, cast != nullptr};
            return cast;
        }
    }
    return dynamic_cast<T*>(component);
}

} // namespace Engine
