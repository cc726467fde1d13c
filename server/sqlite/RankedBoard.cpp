/*
 * Keeps a board in two structures that must agree: a map from player to place, and a sorted tree
 * from the place's key to the player. Set changes both, Find needs only the map, Position turns
 * the stored place into a tree key, and Range walks the tree.
 */
#include "server/sqlite/RankedBoard.h"

namespace Zintra::Server {

void RankedBoard::Set(const std::string& playFabId, Place place) {
    auto [it, inserted] = places_.try_emplace(playFabId, place);
    if (!inserted) {
        // The old key is built from the stored place, so it must leave the tree before that place
        // is overwritten.
        order_.erase(KeyOf(it->second));
        it->second = place;
    }
    order_.insert({KeyOf(place), playFabId});
}

std::optional<RankedBoard::Place> RankedBoard::Find(std::string_view playFabId) const {
    const auto it = places_.find(std::string(playFabId));
    if (it == places_.end()) {
        return std::nullopt;
    }
    return it->second;
}

std::optional<std::int64_t> RankedBoard::Position(std::string_view playFabId) const {
    const auto place = Find(playFabId);
    if (!place) {
        return std::nullopt;
    }
    // Counts the smaller keys, so the leader is at position 0.
    return static_cast<std::int64_t>(order_.order_of_key(KeyOf(*place)));
}

std::vector<BoardEntry> RankedBoard::Range(std::int64_t start, std::int64_t count) const {
    std::vector<BoardEntry> entries;
    if (start < 0 || start >= Size() || count <= 0) {
        return entries;
    }
    auto it = order_.find_by_order(static_cast<std::size_t>(start));
    for (std::int64_t position = start; it != order_.end() && position < start + count; ++it, ++position) {
        // Undoes the negation that sorts higher values first: 50 is kept as -50.
        entries.push_back(
            BoardEntry{it->second, static_cast<std::int32_t>(-it->first.negatedValue), position});
    }
    return entries;
}

} // namespace Zintra::Server
