#pragma once

namespace Orvalis::Cloud::PlayfabIntegration {

// When to download the friend list again while one is wanted: after 0.5 s, then twice as long
// each time, at most 12 times for one need. Times are readings of the real-time clock, in seconds.
class FriendListRetrySchedule {
public:
    static constexpr int MAX_FRIEND_LIST_UPDATE_RETRIES = 12;
    static constexpr float INITIAL_DELAY_SECONDS_FOR_FRIEND_LIST_UPDATE = 0.5f;

    // A new need: the retries start over and wait for no request in flight.
    void RequestDelayedFriendListUpdate();
    // A download asked for outside the retries (after login, on demand).
    void OnRequestSent(float now);
    // Once per pass of the frame routine; true when a retry is to be sent now.
    bool RetryStep(float now);
    void OnListReceived(bool fetchAgain, float now);
    // How long until the next retry may go; 0 when it may go now.
    [[nodiscard]] float SecondsUntilNextRetry(float now) const;

    [[nodiscard]] bool FriendListUpdateRequired() const { return friendListUpdateRequired; }
    [[nodiscard]] bool FriendListUpdateInProgress() const { return friendListUpdateInProgress; }
    [[nodiscard]] int FriendListRetryCount() const { return friendListRetryCount; }
    [[nodiscard]] float FriendListRequestDelayTime() const { return friendListRequestDelayTime; }

private:
    bool friendListUpdateRequired = false;
    bool friendListUpdateInProgress = false;
    float secondsSinceLastFriendUpdateRequest = 0.0f;
    float friendListRequestDelayTime = INITIAL_DELAY_SECONDS_FOR_FRIEND_LIST_UPDATE;
    int friendListRetryCount = 0;
};

} // namespace Orvalis::Cloud::PlayfabIntegration
