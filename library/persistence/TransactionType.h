#pragma once

namespace Orvalis::Persistence {

// Kinds of points transaction, stored as plain integers.
struct TransactionType {
    // Points earned by playing: a finished race, a friend added.
    static constexpr int DEPOSIT_GAMEPLAY_REWARD = 1;
};

} // namespace Orvalis::Persistence
