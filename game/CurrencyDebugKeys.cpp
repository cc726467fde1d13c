/*
 * Turns key presses into balance operations and reports them with one callback per update, however
 * many of the keys went down together.
 */
#include "game/CurrencyDebugKeys.h"

#include "engine/input/Input.h"
#include "game/CurrencyDebugOperations.h"

namespace Zintra {

void CurrencyDebugKeys::Update() {
    if (operations == nullptr || !operations->Enabled()) {
        return;
    }
    bool changed = false;
    if (Input().GetKeyDown(Engine::KeyCode::F5)) {
        operations->Deposit100();
        // Follows the key press, not the operation's result, so a refused withdrawal also calls
        // balanceChanged.
        changed = true;
    }
    if (Input().GetKeyDown(Engine::KeyCode::F6)) {
        operations->Withdraw100();
        changed = true;
    }
    if (Input().GetKeyDown(Engine::KeyCode::F7)) {
        operations->EmptyBalance();
        changed = true;
    }
    if (changed && balanceChanged) {
        balanceChanged();
    }
}

} // namespace Zintra
