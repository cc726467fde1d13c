/*
 * Gives callers a view of a vector of unique_ptr that yields T& instead of the pointers. The view
 * stores only the list's address, so the list must outlive it, and growing or erasing during a
 * walk invalidates iterators as for any vector.
 */
#pragma once

#include <memory>
#include <vector>

namespace Engine {

// Iterates a list of owned objects as references, without exposing the owning pointers.
template <typename T> class OwnedRange {
public:
    using List = std::vector<std::unique_ptr<T>>;

    class Iterator {
    public:
        explicit Iterator(typename List::const_iterator at) : at(at) {}
        // A const range still gives mutable objects; entries must not be null.
        T& operator*() const { return **at; }
        T* operator->() const { return at->get(); }
        Iterator& operator++() {
            ++at;
            return *this;
        }
        bool operator==(const Iterator&) const = default;

    private:
        typename List::const_iterator at;
    };

    explicit OwnedRange(const List& list) : list(&list) {}
    Iterator begin() const { return Iterator(list->begin()); }
    Iterator end() const { return Iterator(list->end()); }
    size_t size() const { return list->size(); }
    bool empty() const { return list->empty(); }
    T& operator[](size_t index) const { return *(*list)[index]; }

private:
    const List* list;
};

} // namespace Engine
