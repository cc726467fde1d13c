// The friends in the cache kept local-first: additions and removals with their answers, the two
// counters of answers that say "already so", the downloaded list reconciled inside and outside the
// ten-minute windows, and the downloaded profiles.

#include "library/online/PlayFabFriendBook.h"
#include "library/online/FriendListRetrySchedule.h"
#include "library/online/PlayFabCachePreferences.h"
#include "library/util/DateTimeTools.h"

#include "tests/common/FakeTimeSource.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace Orvalis::Cloud::PlayfabIntegration;
using Orvalis::Utilities::DateTimeTools;
using Book = PlayFabFriendBook;
using Ids = std::vector<std::string>;

// Set 400 days past the epoch so that the longest step back in these tests, 168.1 hours, still
// lands after it, and a stored timestamp of 0 cannot pass for a recent one.
constexpr std::int64_t START = DateTimeTools::UNIX_EPOCH_TICKS + 400 * DateTimeTools::TICKS_PER_DAY;

// Leaving out `when` gives the timestamp 0, the same that an entry taken from a downloaded list
// carries. Tests about the windows pass a moment from MinutesAgo instead.
PlayFabFriend Entry(const std::string& id, bool verified, std::int64_t when = 0) {
    PlayFabFriend entry = PlayFabFriend::FromId(id);
    entry.Verified = verified;
    entry.VerifiedDateTimeBinary = when;
    return entry;
}

// Folds the verified state into the code, so that one comparison checks membership, order,
// spelling and state together: a confirmed A1 followed by a pending B2 becomes {"A1", "B2?"}.
Ids IdsOf(const std::vector<PlayFabFriend>& list) {
    Ids ids;
    for (const PlayFabFriend& entry : list) {
        ids.push_back(entry.PlayFabId + (entry.Verified ? "" : "?"));
    }
    return ids;
}

// The name is optional because a profile without a name must be told apart from one that carries a
// new name.
PlayerProfileModel Profile(const std::string& id, std::optional<std::string> name,
                           std::vector<LocationModel> locations = {}) {
    PlayerProfileModel profile;
    profile.PlayerId = id;
    profile.DisplayName = std::move(name);
    profile.Locations = std::move(locations);
    return profile;
}

// The list is emplaced before the loop, so Listed({}) is an answer holding an empty list and not
// an answer without one; the book treats the two differently. Each friend comes with a profile,
// which means that reconciling also fills in names.
GetFriendsListResult Listed(const Ids& ids) {
    GetFriendsListResult result;
    result.Friends.emplace();
    for (const std::string& id : ids) {
        result.Friends->push_back({id, std::nullopt, {}, Profile(id, "Name of " + id)});
    }
    return result;
}

// The book works on the fixture's own cache, so the cache has to be declared before it and outlive
// it. Tests set up the cache's lists directly and read the results back from them.
class PlayFabFriendBookTest : public ::testing::Test {
protected:
    // A moment `minutes` before now, as the entries store it.
    std::int64_t MinutesAgo(double minutes) const {
        // Multiplies as double and cuts to whole ticks last, so fractional minutes survive. It
        // counts from START and not from the clock's reading, so once a test has advanced the
        // clock the result lies further back than `minutes`.
        return DateTimeTools::UtcTicksToBinary(
            START -
            static_cast<std::int64_t>(minutes * static_cast<double>(DateTimeTools::TICKS_PER_MINUTE)));
    }

    TestSupport::FakeTimeSource clock{START};
    PlayFabCachePreferences cache;
    Book book{cache};
};

TEST(PlayFabFriendTest, AProfileGivesTheNameAndTheFirstLocation) {
    struct Case {
        const char* name;
        std::optional<PlayerProfileModel> profile;
        bool changed;
        const char* displayName;
        const char* location;
        const char* city;
        const char* country;
    };
    const LocationModel toronto{"CA", "NA", "Toronto"};
    const LocationModel noCity{"CA", "NA", ""};
    // Only the first location counts, and a profile lacking a name or a location leaves the stored
    // one alone. With an empty city the location is just "Canada", without a comma, and the old
    // city is cleared too, so Paris cannot remain beside Canada. The expected flag is true only
    // where a stored field really differs afterwards.
    const Case cases[] = {
        {"no profile", std::nullopt, false, "Old", "Paris, France", "Paris", "France"},
        {"same name, no location", Profile("ID1", "Old"), false, "Old", "Paris, France", "Paris", "France"},
        {"no name keeps the old one", Profile("ID1", std::nullopt), false, "Old", "Paris, France", "Paris",
         "France"},
        {"a new name", Profile("ID1", "New"), true, "New", "Paris, France", "Paris", "France"},
        {"city and country", Profile("ID1", "Old", {toronto, {"FR", "EU", "Paris"}}), true, "Old",
         "Toronto, Canada", "Toronto", "Canada"},
        {"country alone", Profile("ID1", "Old", {noCity}), true, "Old", "Canada", "", "Canada"},
        {"the same location", Profile("ID1", "Old", {{"FR", "EU", "Paris"}}), false, "Old", "Paris, France",
         "Paris", "France"},
    };
    for (const Case& c : cases) {
        // Each case starts from a new entry, since an update in one row would otherwise change
        // what counts as a change in the next.
        PlayFabFriend entry = PlayFabFriend::FromId("ID1");
        entry.DisplayName = "Old";
        entry.Location = "Paris, France";
        entry.City = "Paris";
        entry.Country = "France";
        EXPECT_EQ(entry.UpdateWithProfile(c.profile), c.changed) << c.name;
        EXPECT_EQ(entry.DisplayName, c.displayName) << c.name;
        EXPECT_EQ(entry.Location, c.location) << c.name;
        EXPECT_EQ(entry.City, c.city) << c.name;
        EXPECT_EQ(entry.Country, c.country) << c.name;
    }
}

TEST(PlayFabFriendTest, TheThreeWaysToMakeAnEntry) {
    const PlayFabFriend pending = PlayFabFriend::FromId("ab12");
    EXPECT_EQ(pending.PlayFabId, "ab12");
    EXPECT_FALSE(pending.Verified);

    // Being on the downloaded list is proof enough of the friendship, so the entry starts
    // verified. Its timestamp stays 0 because no local confirmation took place, which leaves it
    // without a window to protect it.
    const PlayFabFriend listed =
        PlayFabFriend::FromFriendInfo({"AB12", std::nullopt, {}, Profile("AB12", "Quin")});
    EXPECT_TRUE(listed.Verified);
    EXPECT_EQ(listed.VerifiedDateTimeBinary, 0);
    EXPECT_EQ(listed.DisplayName, "Quin");
    // A friend listed without a profile is still known by its code.
    EXPECT_EQ(PlayFabFriend::FromFriendInfo({"AB12", std::nullopt, {}, std::nullopt}).PlayFabId, "AB12");

    // A profile can belong to anyone, so it does not make its owner a confirmed friend.
    const PlayFabFriend downloaded = PlayFabFriend::FromProfile(Profile("CD34", "Other"));
    EXPECT_EQ(downloaded.PlayFabId, "CD34");
    EXPECT_FALSE(downloaded.Verified);
}

TEST_F(PlayFabFriendBookTest, AddingAConfirmedFriendIsRefusedAPendingOneSentAgainAnyoneElseRecorded) {
    struct Case {
        const char* name;
        std::vector<PlayFabFriend> friends;
        std::vector<PlayFabFriend> deleted;
        const char* code;
        Book::AddStart start;
        Ids friendsAfter;
    };
    // Codes are matched without regard to case: "ab12" finds AB12 and "me01" is the player's own
    // ME01. SendAgain reuses the pending entry and adds no second one; SendNew appends an
    // unverified entry at the end.
    const Case cases[] = {
        {"already a friend", {Entry("AB12", true)}, {}, "ab12", Book::AddStart::AlreadyFriend, {"AB12"}},
        {"pending", {Entry("AB12", false)}, {}, "AB12", Book::AddStart::SendAgain, {"AB12?"}},
        {"new", {Entry("AB12", true)}, {}, "CD34", Book::AddStart::SendNew, {"AB12", "CD34?"}},
        {"removed earlier", {}, {Entry("AB12", true)}, "AB12", Book::AddStart::SendNew, {"AB12?"}},
        {"the player's own code", {}, {}, "me01", Book::AddStart::OwnCode, {}},
    };
    cache.CurrentPlayerPlayFabId = "ME01";
    for (const Case& c : cases) {
        cache.FriendList = c.friends;
        cache.DeletedFriendList = c.deleted;
        cache.IsModified = false;
        EXPECT_EQ(book.StartAddingFriend(c.code), c.start) << c.name;
        EXPECT_EQ(IdsOf(cache.FriendList), c.friendsAfter) << c.name;
        // Only SendNew alters the friend list, so only that outcome may mark the cache as
        // modified.
        EXPECT_EQ(cache.IsModified, c.start == Book::AddStart::SendNew) << c.name;
        // The earlier removal has to stay on record when the friend is added again, because the
        // confirmation looks for it to decide whether the addition counts.
        EXPECT_EQ(cache.DeletedFriendList.size(), c.deleted.size()) << c.name;
    }
}

TEST_F(PlayFabFriendBookTest, AConfirmedAdditionCountsOnlyForAFriendNeverRemoved) {
    struct Case {
        const char* name;
        bool removedEarlier;
        bool alreadyVerified;
        int totalFriendsAdded;
    };
    // The total rises only when a pending entry turns verified and the deleted list does not hold
    // the same friend. A second answer for an entry already verified still reports Confirmed but
    // must not count the friend twice.
    const Case cases[] = {
        {"first time", false, false, 1},
        {"removed earlier", true, false, 0},
        {"answered twice", false, true, 0},
    };
    for (const Case& c : cases) {
        // The stamp is set an hour back so that the comparison with the present time below proves
        // the answer rewrote it, even for the entry that was verified already.
        cache.FriendList = {Entry("AB12", c.alreadyVerified, MinutesAgo(60))};
        cache.DeletedFriendList.clear();
        if (c.removedEarlier) {
            cache.DeletedFriendList.push_back(Entry("AB12", true, MinutesAgo(60)));
        }
        cache.totalFriendsAdded = 0;
        const Book::Answer answer = book.OnAddFriendAnswered("ab12", true);
        EXPECT_EQ(answer.outcome, Book::Outcome::Confirmed) << c.name;
        // The answer carries the code as the cache spells it, not the "ab12" that was passed in.
        EXPECT_EQ(answer.friendId, "AB12") << c.name;
        EXPECT_EQ(answer.profilesToRequest, Ids{"AB12"}) << c.name;
        EXPECT_EQ(cache.totalFriendsAdded, c.totalFriendsAdded) << c.name;
        EXPECT_TRUE(cache.FriendList[0].Verified) << c.name;
        EXPECT_EQ(cache.FriendList[0].VerifiedDateTimeBinary, DateTimeTools::NowBinary()) << c.name;
    }
}

TEST_F(PlayFabFriendBookTest, AnAnswerForAnEntryGoneOrNotCreatedConfirmsNothing) {
    EXPECT_EQ(book.OnAddFriendAnswered("GONE", true).outcome, Book::Outcome::Nothing);
    cache.FriendList = {Entry("AB12", false)};
    // False as the second argument means that the request was answered but no friendship was
    // created. The entry is kept as pending, so the same code can still be sent again.
    EXPECT_EQ(book.OnAddFriendAnswered("AB12", false).outcome, Book::Outcome::Failed);
    EXPECT_EQ(IdsOf(cache.FriendList), Ids{"AB12?"});
    EXPECT_EQ(cache.totalFriendsAdded, 0);
}

// This error reaches the book without a friend's code, so one answer cannot be matched to one
// pending entry. The book counts such answers and confirms the pending additions together once the
// count equals their number, here two: the first answer makes 1 of 2 and the second 2 of 2.
TEST_F(PlayFabFriendBookTest, AlreadyFriendsConfirmsThePendingAdditionsOnceAllHaveAnswered) {
    cache.FriendList = {Entry("A1", true), Entry("B2", false), Entry("C3", false)};
    const Book::Answer first = book.OnAddFriendFailed(PlayFabErrorCode::UsersAlreadyFriends);
    EXPECT_EQ(first.outcome, Book::Outcome::Waiting);
    // While answers are outstanding the book asks for the friend list, the other source that can
    // tell which additions are real.
    EXPECT_TRUE(first.friendListNeeded);
    EXPECT_EQ(IdsOf(cache.FriendList), (Ids{"A1", "B2?", "C3?"}));

    const Book::Answer second = book.OnAddFriendFailed(PlayFabErrorCode::UsersAlreadyFriends);
    EXPECT_EQ(second.outcome, Book::Outcome::Confirmed);
    // Several entries are confirmed at once but only one code can be announced, and that is the
    // last in list order.
    EXPECT_EQ(second.friendId, "C3");
    EXPECT_EQ(second.profilesToRequest, (Ids{"B2", "C3"}));
    EXPECT_EQ(IdsOf(cache.FriendList), (Ids{"A1", "B2", "C3"}));
    // The count has to return to 0, or it would be added to the answers for later additions.
    EXPECT_EQ(book.PendingFriendAddError(), 0);
    // These friendships existed before the requests, so they do not raise the total.
    EXPECT_EQ(cache.totalFriendsAdded, 0);
}

TEST_F(PlayFabFriendBookTest, AnyOtherAdditionErrorDropsEveryPendingAdditionAndItsCountedAnswers) {
    cache.FriendList = {Entry("A1", true), Entry("B2", false), Entry("C3", false)};
    book.OnAddFriendFailed(PlayFabErrorCode::UsersAlreadyFriends);
    // The failing answer names no friend either, so both pending entries go, and the confirmed A1
    // stays.
    const Book::Answer failed = book.OnAddFriendFailed(PlayFabErrorCode::AccountNotFound);
    EXPECT_EQ(failed.outcome, Book::Outcome::Failed);
    EXPECT_EQ(failed.failure, FriendAddFailure::UnknownCode);
    EXPECT_EQ(IdsOf(cache.FriendList), Ids{"A1"});
    EXPECT_TRUE(cache.IsModified);

    // The answer counted before must not stand in for the next addition's.
    book.StartAddingFriend("D4");
    book.StartAddingFriend("E5");
    // Two additions are pending again. Had the count of 1 survived the failure, this answer would
    // bring it to 2 and confirm D4 and E5 although only one of them had been answered.
    EXPECT_EQ(book.OnAddFriendFailed(PlayFabErrorCode::UsersAlreadyFriends).outcome, Book::Outcome::Waiting);
    EXPECT_EQ(book.OnAddFriendFailed(PlayFabErrorCode::UsersAlreadyFriends).outcome,
              Book::Outcome::Confirmed);
}

TEST_F(PlayFabFriendBookTest, AnAlreadyFriendsAnswerWithNothingPendingAnnouncesNobody) {
    cache.FriendList = {Entry("A1", true)};
    const Book::Answer answer = book.OnAddFriendFailed(PlayFabErrorCode::UsersAlreadyFriends);
    // One counted answer against no pending entries must not pass as "all have answered": there
    // would be no code to announce. The count is cleared all the same.
    EXPECT_EQ(answer.outcome, Book::Outcome::Nothing);
    EXPECT_TRUE(answer.friendId.empty());
    EXPECT_EQ(book.PendingFriendAddError(), 0);
}

TEST_F(PlayFabFriendBookTest, ARemovalCountsAtOnceAndIsConfirmedByItsAnswer) {
    cache.FriendList = {Entry("A1", true), Entry("B2", true)};
    // The board lives in the cache and the pointer is used again after the removal, so removing a
    // friend must edit the entries in place and not replace the board.
    Leaderboard* board = cache.GetLeaderboard("PI", true);
    board->FriendEntries.push_back({"B2", std::nullopt, false, 40, 0, "B"});
    board->FriendEntries.push_back({"ME", std::nullopt, true, 30, 1, "Me"});

    // The friend moves to the deleted list as unverified before any answer arrives. That
    // unverified entry is the record that the removal still has to be sent or answered.
    book.RemoveFriendLocally("b2");
    EXPECT_EQ(IdsOf(cache.FriendList), Ids{"A1"});
    EXPECT_EQ(IdsOf(cache.DeletedFriendList), Ids{"B2?"});
    ASSERT_EQ(board->FriendEntries.size(), 1u);
    // ME stood at position 1 behind B2 and has to move up to 0, since positions must stay without
    // gaps.
    EXPECT_EQ(board->FriendEntries[0].position, 0);
    EXPECT_EQ(cache.FindFirstUnverifiedDeletedFriend()->PlayFabId, "B2");

    // Moves time on so that the stamp checked below can only come from the answer and not from the
    // local removal a minute earlier.
    clock.Advance(DateTimeTools::TICKS_PER_MINUTE);
    const Book::Answer answer = book.OnRemoveFriendAnswered("B2");
    EXPECT_EQ(answer.outcome, Book::Outcome::Confirmed);
    EXPECT_EQ(IdsOf(cache.DeletedFriendList), Ids{"B2"});
    EXPECT_EQ(cache.DeletedFriendList[0].VerifiedDateTimeBinary, DateTimeTools::NowBinary());
    EXPECT_EQ(book.OnRemoveFriendAnswered("NOBODY").outcome, Book::Outcome::Nothing);
}

TEST_F(PlayFabFriendBookTest, RemovingAFriendAddedAgainAfterAnEarlierRemovalIsPendingAgain) {
    cache.FriendList = {Entry("B2", true, MinutesAgo(5))};
    cache.DeletedFriendList = {Entry("B2", true, MinutesAgo(600))};
    // The old deleted entry is reused, not doubled, and loses its verified state. If it stayed
    // verified with its stamp of 600 minutes ago, it would be outside the window, and the list
    // received below would bring B2 back as a friend.
    book.RemoveFriendLocally("B2");
    EXPECT_TRUE(cache.FriendList.empty());
    ASSERT_EQ(IdsOf(cache.DeletedFriendList), Ids{"B2?"});
    // So the next login sends it, and a list still holding the friend does not bring it back.
    EXPECT_NE(cache.FindFirstUnverifiedDeletedFriend(), nullptr);
    book.OnFriendListReceived(Listed({"B2"}));
    EXPECT_TRUE(cache.FriendList.empty());
}

TEST_F(PlayFabFriendBookTest, NotAFriendConfirmsThePendingRemovalsOnceAllHaveAnswered) {
    cache.DeletedFriendList = {Entry("A1", false), Entry("B2", false), Entry("C3", true)};
    // Unlike a failed addition, an unrelated error here drops nothing and is not counted: the
    // removals stay pending.
    EXPECT_EQ(book.OnRemoveFriendFailed(PlayFabErrorCode::ServiceUnavailable).outcome,
              Book::Outcome::Nothing);
    EXPECT_EQ(book.PendingFriendDeleteError(), 0);
    // C3 is verified already, so only A1 and B2 are awaited: this answer is 1 of 2 and the next
    // one completes them.
    EXPECT_EQ(book.OnRemoveFriendFailed(PlayFabErrorCode::UserNotFriend).outcome, Book::Outcome::Waiting);
    const Book::Answer answer = book.OnRemoveFriendFailed(PlayFabErrorCode::UserNotFriend);
    EXPECT_EQ(answer.outcome, Book::Outcome::Confirmed);
    EXPECT_EQ(answer.profilesToRequest, (Ids{"A1", "B2"}));
    EXPECT_EQ(IdsOf(cache.DeletedFriendList), (Ids{"A1", "B2", "C3"}));
    EXPECT_EQ(book.PendingFriendDeleteError(), 0);
}

TEST_F(PlayFabFriendBookTest, ADownloadedListIsReconciledWithTheLocalChangesInsideTheirWindows) {
    struct Case {
        const char* name;
        std::vector<PlayFabFriend> friends;
        std::vector<PlayFabFriend> deleted;
        Ids listed;
        Ids friendsAfter;
        Ids deletedAfter;
        // True in just the two rows where the list contradicts a confirmed change less than ten
        // minutes old. The local state is kept there, and a later download has to settle the
        // matter.
        bool fetchAgain;
        // Not a sign that the codes differ: it is false only where nothing was listed and the
        // local entry stayed. A1 listed as before still gives true.
        bool changed;
    };
    // A verified entry is kept against the list for ten minutes, so 5 minutes holds and 11 does
    // not, while a timestamp of 0 has no protection. Pending entries ignore the window: at 30
    // minutes they still win, without asking for another download. Codes listed twice in different
    // case make one entry under the first spelling, and a returning friend keeps the spelling the
    // cache had.
    const Case cases[] = {
        {"confirmed 5 minutes ago, not listed yet",
         {Entry("A1", true, MinutesAgo(5))},
         {},
         {},
         {"A1"},
         {},
         true,
         false},
        {"confirmed 11 minutes ago, not listed",
         {Entry("A1", true, MinutesAgo(11))},
         {},
         {},
         {},
         {},
         false,
         true},
        {"came from an earlier list, not listed now", {Entry("A1", true, 0)}, {}, {}, {}, {}, false, true},
        {"pending addition, not listed",
         {Entry("A1", false, MinutesAgo(30))},
         {},
         {},
         {"A1?"},
         {},
         false,
         false},
        {"removed 5 minutes ago, still listed",
         {},
         {Entry("B2", true, MinutesAgo(5))},
         {"B2"},
         {},
         {"B2"},
         true,
         true},
        {"removed 11 minutes ago, listed",
         {},
         {Entry("B2", true, MinutesAgo(11))},
         {"b2"},
         {"B2"},
         {},
         false,
         true},
        {"pending removal, listed",
         {},
         {Entry("B2", false, MinutesAgo(30))},
         {"B2"},
         {},
         {"B2?"},
         false,
         true},
        {"listed without a local entry", {}, {}, {"c3", "C3"}, {"c3"}, {}, false, true},
        {"a friend listed as before", {Entry("A1", true, 0)}, {}, {"A1"}, {"A1"}, {}, false, true},
    };
    for (const Case& c : cases) {
        cache.FriendList = c.friends;
        cache.DeletedFriendList = c.deleted;
        const Book::ListReconciliation outcome = book.OnFriendListReceived(Listed(c.listed));
        EXPECT_EQ(IdsOf(cache.FriendList), c.friendsAfter) << c.name;
        EXPECT_EQ(IdsOf(cache.DeletedFriendList), c.deletedAfter) << c.name;
        EXPECT_EQ(outcome.fetchAgain, c.fetchAgain) << c.name;
        EXPECT_EQ(outcome.changed, c.changed) << c.name;
        // The time of the check is stored for every list received, also when another download is
        // wanted, because the automatic download is timed from it.
        EXPECT_EQ(cache.lastFriendListUpdateCheck, DateTimeTools::NowBinary()) << c.name;
        EXPECT_TRUE(cache.IsModified) << c.name;
    }
}

TEST_F(PlayFabFriendBookTest, AnAnswerWithoutAListChangesNothing) {
    cache.FriendList = {Entry("A1", true, 0)};
    const Book::ListReconciliation outcome = book.OnFriendListReceived(GetFriendsListResult::FromJson({}));
    EXPECT_FALSE(outcome.changed);
    EXPECT_EQ(IdsOf(cache.FriendList), Ids{"A1"});
    // The check time stays 0, so an answer without a list does not put off the next automatic
    // download.
    EXPECT_EQ(cache.lastFriendListUpdateCheck, 0);
    // An empty list is a list: the friend it no longer holds goes.
    book.OnFriendListReceived(GetFriendsListResult::FromJson({{"Friends", nlohmann::json::array()}}));
    // A1 has the timestamp 0, so no window holds it back.
    EXPECT_TRUE(cache.FriendList.empty());
}

TEST_F(PlayFabFriendBookTest, AListedFriendIsTakenWithItsProfileAndAReturningOneWithTimestampZero) {
    // Twenty minutes is past the window, so the list wins over this removal.
    cache.DeletedFriendList = {Entry("B2", true, MinutesAgo(20))};
    book.OnFriendListReceived(Listed({"C3", "B2"}));
    ASSERT_EQ(cache.FriendList.size(), 2u);
    EXPECT_EQ(cache.FriendList[0].DisplayName, "Name of C3");
    EXPECT_EQ(cache.FriendList[0].VerifiedDateTimeBinary, 0);
    // New entries follow the order of the list, C3 before B2.
    EXPECT_EQ(cache.FriendList[1].PlayFabId, "B2");
    EXPECT_TRUE(cache.FriendList[1].Verified);
    EXPECT_EQ(cache.FriendList[1].VerifiedDateTimeBinary, 0);

    // A friend taken from a list and gone from the next one goes at once.
    book.OnFriendListReceived(Listed({"B2"}));
    EXPECT_EQ(IdsOf(cache.FriendList), Ids{"B2"});
}

TEST_F(PlayFabFriendBookTest, TheAutomaticDownloadWaitsADayWithoutFriendsAndAWeekWithThem) {
    struct Case {
        bool withFriends;
        double hoursSince;
        bool due;
    };
    // The limits are 24 and 168 hours, each tried six minutes to either side. The row at 24.1
    // hours with a friend shows that a filled list switches to the longer wait.
    const Case cases[] = {{false, 23.9, false},
                          {false, 24.1, true},
                          {true, 24.1, false},
                          {true, 167.9, false},
                          {true, 168.1, true}};
    for (const Case& c : cases) {
        cache.FriendList.clear();
        if (c.withFriends) {
            cache.FriendList.push_back(Entry("A1", true));
        }
        cache.lastFriendListUpdateCheck = MinutesAgo(c.hoursSince * 60.0);
        EXPECT_EQ(book.AutomaticDownloadDue(), c.due) << c.withFriends << " " << c.hoursSince;
    }
    // Zero stands for "no list received yet". The last row left a friend in the cache, so this is
    // due in spite of the longer wait.
    cache.lastFriendListUpdateCheck = 0;
    EXPECT_TRUE(book.AutomaticDownloadDue());
}

TEST_F(PlayFabFriendBookTest, ADownloadedProfileIsKeptForTheRunAndUpdatesTheFriendItBelongsTo) {
    cache.FriendList = {Entry("A1", true)};
    EXPECT_EQ(book.GetCachedPlayerProfile("a1"), nullptr);
    // The return value tells whether a friend's entry was changed by the profile. The lookups
    // before and after it ignore the case of the code.
    EXPECT_TRUE(book.OnProfileReceived(Profile("A1", "Quin", {{"CA", "NA", "Toronto"}})));
    EXPECT_EQ(cache.FriendList[0].Location, "Toronto, Canada");
    EXPECT_TRUE(cache.IsModified);
    ASSERT_NE(book.GetCachedPlayerProfile("a1"), nullptr);
    EXPECT_EQ(book.GetCachedPlayerProfile("a1")->DisplayName, "Quin");

    cache.IsModified = false;
    // A stranger's profile can be looked up afterwards but adds no friend and leaves the cache
    // unmodified.
    EXPECT_FALSE(book.OnProfileReceived(Profile("z9", "Stranger")));
    EXPECT_FALSE(cache.IsModified);
    EXPECT_EQ(book.GetCachedPlayerProfile("Z9")->DisplayName, "Stranger");
    EXPECT_EQ(IdsOf(cache.FriendList), Ids{"A1"});
    // A later download replaces the earlier one.
    book.OnProfileReceived(Profile("Z9", "Renamed"));
    EXPECT_EQ(book.GetCachedPlayerProfile("z9")->DisplayName, "Renamed");
}

TEST(FriendListRetryScheduleTest, RetriesWaitTwiceAsLongEachTimeAndStopAfterTwelve) {
    FriendListRetrySchedule schedule;
    // Without a requested update no clock reading makes a step send.
    EXPECT_FALSE(schedule.RetryStep(100.0f));
    schedule.RequestDelayedFriendListUpdate();
    // The clock reading starts at 0, so the first step sends.
    std::vector<float> sentAt;
    float now = 10.0f;
    // The eleven waits add up to 2047 seconds and each may run up to 2 seconds over, so 4000
    // passes of 2 seconds are ample. The bound only keeps a schedule that does not stop from
    // hanging the test.
    for (int pass = 0; pass < 4000 && schedule.FriendListUpdateRequired(); ++pass, now += 2.0f) {
        if (schedule.RetryStep(now)) {
            sentAt.push_back(now);
            EXPECT_TRUE(schedule.FriendListUpdateInProgress());
            // Even a reading far beyond the delay must not send a second request before
            // OnListReceived ends the first.
            EXPECT_FALSE(schedule.RetryStep(now + 1000.0f)) << "waits while a request is out";
            schedule.OnListReceived(true, now);
        }
    }
    ASSERT_EQ(sentAt.size(), 12u);
    for (size_t i = 1; i < sentAt.size(); ++i) {
        // Gives 1 second before the second request, 2 before the third and 1024 before the
        // twelfth. The wait has to be exceeded, not just reached: with even readings and a delay
        // of 4, the next request goes out after 6.
        const float delay = 0.5f * static_cast<float>(1 << i);
        EXPECT_GT(sentAt[i] - sentAt[i - 1], delay) << i;
        EXPECT_LE(sentAt[i] - sentAt[i - 1], delay + 2.0f) << i;
    }
    EXPECT_FALSE(schedule.FriendListUpdateRequired());
    // The count starts over once the schedule gives up, so a later need gets its full set of
    // attempts.
    EXPECT_EQ(schedule.FriendListRetryCount(), 0);
}

TEST(FriendListRetryScheduleTest, AListWithNothingInsideItsWindowEndsTheNeed) {
    FriendListRetrySchedule schedule;
    schedule.RequestDelayedFriendListUpdate();
    ASSERT_TRUE(schedule.RetryStep(1.0f));
    // False means that the list contradicted no recent change, so no retry is left even at a much
    // later reading.
    schedule.OnListReceived(false, 2.0f);
    EXPECT_FALSE(schedule.FriendListUpdateRequired());
    EXPECT_FALSE(schedule.RetryStep(100.0f));

    // A request sent outside the retries starts the delay over.
    schedule.OnRequestSent(50.0f);
    EXPECT_TRUE(schedule.FriendListUpdateInProgress());
    // Half a second is the base of the doubling, which is why the first gap in the test above is 1
    // second.
    EXPECT_FLOAT_EQ(schedule.FriendListRequestDelayTime(), 0.5f);
}

} // namespace
