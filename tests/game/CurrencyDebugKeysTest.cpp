/*
 * Drives the debug keys through real key presses and frames and checks the coin balance that
 * results. A key reaches the balance only once Bind has joined the component to its operations,
 * and only if those were made for a development build. The optional callback runs after the
 * change, so it can read the new balance.
 */
#include "game/CurrencyDebugKeys.h"

#include "engine/scene/Scene.h"
#include "game/CurrencyDebugOperations.h"
#include "library/persistence/PreferencesManager.h"

#include "tests/common/PreferencesTestKeys.h"
#include "tests/common/TempDirectory.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Engine::KeyCode;
using Orvalis::Persistence::PreferencesManager;

class CurrencyDebugKeysTest : public ::testing::Test {
protected:
    void Press(KeyCode key) {
        scene.Input().PressKey(key);
        scene.RunFrame(1.0f / 60);
    }
    std::int64_t Coins() const { return manager.gameCurrencyPreferences.Coins(); }

    // Declared in order of need: the folder takes the directory's path and the manager takes the
    // folder.
    TestSupport::TempDirectory directory;
    Orvalis::Serialization::PersistentDataFolder folder{directory.Path()};
    PreferencesManager manager{true, folder, TestSupport::PreferencesTestKeys()};
    Engine::Scene scene;
    Zintra::CurrencyDebugKeys& keys =
        scene.CreateObject("DebugKeys").AddComponent<Zintra::CurrencyDebugKeys>();
};

TEST_F(CurrencyDebugKeysTest, FunctionKeysDepositWithdrawAndEmptyInADevelopmentBuild) {
    Zintra::CurrencyDebugOperations operations(manager, true);
    std::vector<std::int64_t> shown;
    keys.Bind(operations, [&] { shown.push_back(Coins()); });
    Press(KeyCode::F5);
    Press(KeyCode::F5);
    EXPECT_EQ(Coins(), 200);
    EXPECT_EQ(shown, (std::vector<std::int64_t>{100, 200})) << "the screens hear of every change";
    Press(KeyCode::F6);
    EXPECT_EQ(Coins(), 100);
    Press(KeyCode::F7);
    EXPECT_EQ(Coins(), 0);
    // F7 must clear the logs too, not just bring the sum to 0.
    EXPECT_TRUE(manager.gameCurrencyPreferences.DepositTransactions().empty());
    EXPECT_TRUE(manager.gameCurrencyPreferences.WithdrawlTransactions().empty());
}

TEST_F(CurrencyDebugKeysTest, KeysDoNothingInAReleaseBuildOrUnbound) {
    // Pressed before any Bind, so the component has no operations to call yet.
    Press(KeyCode::F5);
    Zintra::CurrencyDebugOperations operations(manager, false);
    keys.Bind(operations);
    Press(KeyCode::F5);
    EXPECT_EQ(Coins(), 0);
    EXPECT_FALSE(folder.Exists("ABNK.DAT"));
}

} // namespace
