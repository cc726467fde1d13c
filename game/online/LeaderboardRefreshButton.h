#pragma once

#include <functional>
#include <optional>

namespace Zintra::Cloud {

// The boards' refresh button: a press within a minute of the last one that requested anything asks
// for nothing (the button only turns once), unless all of that press's requests failed; otherwise the
// boards are requested.
class LeaderboardRefreshButton {
public:
    static constexpr double MIN_SECONDS_BETWEEN_MANUAL_REFRESHES = 60.0;

    enum class Outcome {
        // Too soon: nothing requested, the button turns once.
        TooSoon,
        // Boards were requested: the button turns until they arrive.
        Requested,
        // Every board was skipped (or there is no backend): the button stops.
        NothingRequested
    };

    // refresh asks for the boards and says whether it requested any; null without a backend.
    Outcome Press(double nowSeconds, const std::function<bool()>& refresh);
    // Every request of the last press failed: the next press asks again, however soon.
    void RequestsFailed();

private:
    std::optional<double> lastLeaderboardManualRefreshTime;
};

} // namespace Zintra::Cloud
