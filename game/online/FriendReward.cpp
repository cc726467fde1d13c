/*
 * Decides whether a confirmed friend pays points and notes the payment in the player's records.
 * The list of ids stops a second payment for the same friend, and the counter enforces the limit.
 */
#include "game/online/FriendReward.h"

#include "game/ZintraPlayerPreferences.h"
#include "library/persistence/GameCurrencyPreferences.h"
#include "library/persistence/TransactionType.h"
#include "library/util/Guid.h"
#include "library/util/TextTools.h"

#include <algorithm>

namespace Zintra::Cloud {

FriendReward::FriendReward(ZintraPlayerPreferences& records,
                           Orvalis::Persistence::GameCurrencyPreferences& balance, int maxFriendsForReward,
                           int pointsReward)
    : records(records), balance(balance), maxFriendsForReward(maxFriendsForReward),
      pointsReward(pointsReward) {}

std::int64_t FriendReward::RewardFriendAdded(const std::string& friendId) {
    // Ids are stored and compared in upper case, so "ab1" after "AB1" pays nothing.
    const std::string id = Orvalis::Utilities::UpperCase(friendId);
    auto& rewarded = records.AddedFriendList;
    // With a limit of 3, counts 0, 1 and 2 can still pay; from 3 on the answer is 0 and nothing
    // changes.
    if (records.friendsAddedRewarded >= maxFriendsForReward ||
        std::find(rewarded.begin(), rewarded.end(), id) != rewarded.end()) {
        return 0;
    }
    rewarded.push_back(id);
    ++records.friendsAddedRewarded;
    records.IsModified = true;
    balance.DepositCoins(pointsReward, Orvalis::Persistence::TransactionType::DEPOSIT_GAMEPLAY_REWARD,
                         Orvalis::Utilities::Guid::NewGuidString(),
                         "Deposit " + std::to_string(pointsReward));
    return pointsReward;
}

} // namespace Zintra::Cloud
