#pragma once

#include "server/core/StorageTypes.h"

#include <ext/pb_ds/assoc_container.hpp>
#include <ext/pb_ds/tree_policy.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Zintra::Server {

// One statistic's board in memory: players ordered by value, higher first, equal values by who reached
// theirs first. A balanced tree that knows the size of every subtree, so a position and the entry at a
// position both take O(log n), whatever the number of players.
class RankedBoard {
public:
    struct Place {
        std::int32_t value = 0;
        // When the value was reached, from a counter that only grows.
        std::int64_t reached = 0;
    };

    void Set(const std::string& playFabId, Place place);
    [[nodiscard]] std::optional<Place> Find(std::string_view playFabId) const;
    [[nodiscard]] std::optional<std::int64_t> Position(std::string_view playFabId) const;
    [[nodiscard]] std::vector<BoardEntry> Range(std::int64_t start, std::int64_t count) const;
    [[nodiscard]] std::int64_t Size() const { return static_cast<std::int64_t>(order_.size()); }

private:
    struct Key {
        std::int64_t negatedValue;
        std::int64_t reached;
        bool operator<(const Key& other) const {
            return negatedValue != other.negatedValue ? negatedValue < other.negatedValue
                                                      : reached < other.reached;
        }
    };
    static Key KeyOf(Place place) { return Key{-std::int64_t{place.value}, place.reached}; }

    using Order = __gnu_pbds::tree<Key, std::string, std::less<Key>, __gnu_pbds::rb_tree_tag,
                                   __gnu_pbds::tree_order_statistics_node_update>;

    Order order_;
    std::unordered_map<std::string, Place> places_;
};

} // namespace Zintra::Server
