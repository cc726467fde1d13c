#pragma once

#include "library/online/LeaderboardRefreshTime.h"

#include <functional>
#include <string>
#include <vector>

namespace Orvalis::Cloud::PlayfabIntegration {

// The boards to request again after a confirmed posting, until they show the new best: one entry
// per statistic, first after 3 s, then after delays that double each time the answers still show
// the old value (6, 12, 24, 48 s), given up once the delay would pass 60 s. It only decides; the
// caller sends the requests and keeps the count of open ones.
class LeaderboardRefreshQueue {
public:
    static constexpr float FIRST_DELAY_SECONDS = 3.0f;
    static constexpr float TIMEOUT_SECONDS = 60.0f;

    enum class Step {
        // The delay has passed: request the board's four views.
        Request,
        // The answers never all came: request again (the delay has doubled).
        RequestAgainAfterTimeout,
        // The answers never came and the delay is used up: the entry is gone.
        DropAfterTimeout
    };
    struct Due {
        std::string LeaderboardName;
        Step step = Step::Request;
    };

    // A second posting of a statistic already waiting keeps the waiting entry; one whose board is
    // being requested gets a new entry, as its answers may predate the posting.
    void Add(const std::string& leaderboardName, double nowSeconds);
    // What the frame routine does now, in queue order; the queue is updated to match.
    [[nodiscard]] std::vector<Due> TakeDue(double nowSeconds);
    // Once every open request was answered: the boards in progress that are current leave the queue,
    // the others wait again with a doubled delay (dropped past 60 s).
    void Settle(double nowSeconds, const std::function<bool(const std::string&)>& isCurrent);

    [[nodiscard]] const std::vector<LeaderboardRefreshTime>& Entries() const { return entries; }

private:
    std::vector<LeaderboardRefreshTime> entries;
};

} // namespace Orvalis::Cloud::PlayfabIntegration
