#pragma once

namespace Orvalis::Persistence {
class PreferencesManager;
}

namespace Zintra {

// The points keys of a development build: add 100 points, take 100 away, and
// empty the balance and both logs. Each change is saved at once. In other builds
// every operation does nothing, so the keys can stay bound.
class CurrencyDebugOperations {
public:
    static constexpr const char* DEPOSIT_ID = "Deposit100";
    static constexpr const char* WITHDRAW_ID = "Withdraw100";
    static constexpr int AMOUNT = 100;

    CurrencyDebugOperations(Orvalis::Persistence::PreferencesManager& preferences, bool developmentBuild);

    bool Enabled() const { return developmentBuild; }

    // Each returns whether the balance changed.
    bool Deposit100();
    bool Withdraw100();
    bool EmptyBalance();

private:
    Orvalis::Persistence::PreferencesManager& preferences;
    bool developmentBuild;
};

} // namespace Zintra
