/*
 * Decides when a wanted friend list is asked for again, without sending anything itself: the
 * caller passes the clock reading and sends when RetryStep returns true.
 */
#include "library/online/FriendListRetrySchedule.h"

namespace Orvalis::Cloud::PlayfabIntegration {

void FriendListRetrySchedule::RequestDelayedFriendListUpdate() {
    friendListUpdateRequired = true;
    friendListUpdateInProgress = false;
    secondsSinceLastFriendUpdateRequest = 0.0f;
    friendListRequestDelayTime = INITIAL_DELAY_SECONDS_FOR_FRIEND_LIST_UPDATE;
    friendListRetryCount = 0;
}

void FriendListRetrySchedule::OnRequestSent(float now) {
    friendListUpdateInProgress = true;
    secondsSinceLastFriendUpdateRequest = now;
    friendListRequestDelayTime = INITIAL_DELAY_SECONDS_FOR_FRIEND_LIST_UPDATE;
    ++friendListRetryCount;
}

bool FriendListRetrySchedule::RetryStep(float now) {
    if (!friendListUpdateRequired || friendListUpdateInProgress) {
        return false;
    }
    // Checked before the delay, so once twelve sends are counted the next pass drops the need at
    // once instead of waiting for another turn.
    if (friendListRetryCount >= MAX_FRIEND_LIST_UPDATE_RETRIES) {
        friendListRetryCount = 0;
        friendListUpdateRequired = false;
        return false;
    }
    if (now - secondsSinceLastFriendUpdateRequest <= friendListRequestDelayTime) {
        return false;
    }
    friendListUpdateInProgress = true;
    secondsSinceLastFriendUpdateRequest = now;
    // Without a reset in between, the delay grows from 0.5 to 1, 2 and 4 s.
    friendListRequestDelayTime *= 2.0f;
    ++friendListRetryCount;
    return true;
}

float FriendListRetrySchedule::SecondsUntilNextRetry(float now) const {
    const float due = secondsSinceLastFriendUpdateRequest + friendListRequestDelayTime - now;
    return due > 0.0f ? due : 0.0f;
}

void FriendListRetrySchedule::OnListReceived(bool fetchAgain, float now) {
    friendListUpdateInProgress = false;
    friendListUpdateRequired = fetchAgain;
    if (fetchAgain) {
        // The wait counts from the answer rather than the request, so a slow answer does not make
        // the next retry due immediately.
        secondsSinceLastFriendUpdateRequest = now;
    }
}

} // namespace Orvalis::Cloud::PlayfabIntegration
