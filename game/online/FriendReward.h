#pragma once

#include <cstdint>
#include <string>

namespace Orvalis::Persistence {
class GameCurrencyPreferences;
}

namespace Zintra {
class ZintraPlayerPreferences;
}

namespace Zintra::Cloud {

// Pays points for each of the first friends the backend confirms, once per friend whatever the
// case of the code: a friend removed and added again, or one past the rewarded number, earns
// nothing. Marks what it changes modified; the caller saves.
class FriendReward {
public:
    FriendReward(ZintraPlayerPreferences& records, Orvalis::Persistence::GameCurrencyPreferences& balance,
                 int maxFriendsForReward, int pointsReward);

    // The points deposited for this friend, 0 when none.
    std::int64_t RewardFriendAdded(const std::string& friendId);

private:
    ZintraPlayerPreferences& records;
    Orvalis::Persistence::GameCurrencyPreferences& balance;
    int maxFriendsForReward;
    int pointsReward;
};

} // namespace Zintra::Cloud
