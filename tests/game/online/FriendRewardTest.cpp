// The points for the first friends: each of the first four friends confirmed earns 250 once.

#include "game/online/FriendReward.h"
#include "game/ZintraPlayerPreferences.h"
#include "library/persistence/GameCurrencyPreferences.h"
#include "library/persistence/TransactionType.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// `paid` has one entry for each added id, zeros included, while `rewardedIds` lists the ids as the
// record keeps them: in upper case and each only once.
struct RewardCase {
    const char* name;
    std::vector<std::string> addedInOrder;
    std::vector<std::int64_t> paid;
    std::vector<std::string> rewardedIds;
};

TEST(FriendRewardTest, TheFirstFourFriendsEarnTheRewardOnce) {
    // Ids are matched without regard to case, so ab12, AB12 and Ab12 pay 250, 0 and 0 and leave
    // the single entry AB12. A repeat uses up none of the four places: A1, A2, A1, A3 pays 250,
    // 250, 0, 250 and counts three friends.
    const RewardCase cases[] = {
        {"one friend", {"a1"}, {250}, {"A1"}},
        {"the fifth earns nothing",
         {"A1", "A2", "A3", "A4", "A5"},
         {250, 250, 250, 250, 0},
         {"A1", "A2", "A3", "A4"}},
        {"again, in another case", {"ab12", "AB12", "Ab12"}, {250, 0, 0}, {"AB12"}},
        {"re-added after others", {"A1", "A2", "A1", "A3"}, {250, 250, 0, 250}, {"A1", "A2", "A3"}},
    };
    for (const RewardCase& c : cases) {
        Zintra::ZintraPlayerPreferences records;
        Orvalis::Persistence::GameCurrencyPreferences balance;
        // Four is the number of friends that can earn the reward and 250 the points for each. The
        // reward works on the two records passed in, so the checks below read its results straight
        // from them.
        Zintra::Cloud::FriendReward reward(records, balance, 4, 250);
        std::vector<std::int64_t> paid;
        std::int64_t total = 0;
        for (const std::string& id : c.addedInOrder) {
            paid.push_back(reward.RewardFriendAdded(id));
            total += paid.back();
        }
        EXPECT_EQ(paid, c.paid) << c.name;
        EXPECT_EQ(records.AddedFriendList, c.rewardedIds) << c.name;
        EXPECT_EQ(records.friendsAddedRewarded, static_cast<int>(c.rewardedIds.size())) << c.name;
        EXPECT_EQ(balance.Coins(), total) << c.name;
        // An addition that pays nothing must leave no deposit either: five friends give four
        // deposits and 1000 points.
        ASSERT_EQ(balance.DepositTransactions().size(), c.rewardedIds.size()) << c.name;
    }
}

// Coins and deposits live in one record and the rewarded ids in the other, so a payment has to
// mark both as modified.
TEST(FriendRewardTest, ADepositIsAGameplayRewardWithItsOwnIdAndMarksBothRecords) {
    Zintra::ZintraPlayerPreferences records;
    Orvalis::Persistence::GameCurrencyPreferences balance;
    Zintra::Cloud::FriendReward reward(records, balance, 4, 250);
    reward.RewardFriendAdded("A1");
    reward.RewardFriendAdded("A2");
    EXPECT_TRUE(records.IsModified);
    EXPECT_TRUE(balance.IsModified);
    const auto& deposits = balance.DepositTransactions();
    ASSERT_EQ(deposits.size(), 2u);
    EXPECT_EQ(deposits[0].transactionType, Orvalis::Persistence::TransactionType::DEPOSIT_GAMEPLAY_REWARD);
    EXPECT_EQ(deposits[0].transactionString, "Deposit 250");
    EXPECT_FALSE(deposits[0].transactionId.empty());
    // Both deposits have the same type and amount, so the id is what tells them apart.
    EXPECT_NE(deposits[0].transactionId, deposits[1].transactionId);
}

TEST(FriendRewardTest, APlayerRewardedInAnEarlierRunKeepsTheCount) {
    Zintra::ZintraPlayerPreferences records;
    // The count and the list are filled in together, as four earlier rewards would leave them. B1
    // is not on the list, so only the limit of four can refuse it.
    records.friendsAddedRewarded = 4;
    records.AddedFriendList = {"A1", "A2", "A3", "A4"};
    Orvalis::Persistence::GameCurrencyPreferences balance;
    Zintra::Cloud::FriendReward reward(records, balance, 4, 250);
    EXPECT_EQ(reward.RewardFriendAdded("B1"), 0);
    // The fields above were assigned directly, which does not set the flag, so a true value here
    // could only come from the refused call.
    EXPECT_FALSE(records.IsModified);
    EXPECT_EQ(balance.Coins(), 0);
}

} // namespace
