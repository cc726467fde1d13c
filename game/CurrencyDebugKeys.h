#pragma once

#include "engine/scene/Component.h"

#include <functional>

namespace Zintra {

class CurrencyDebugOperations;

// Binds the development build's points operations to keys: F5 adds 100 points, F6 takes 100
// away, F7 empties the balance and both logs. Unbound, or outside a development build, the keys
// do nothing. After a key has changed the balance, `balanceChanged` lets the screens show it.
class CurrencyDebugKeys : public Engine::Component {
public:
    void Bind(CurrencyDebugOperations& operations, std::function<void()> balanceChanged = {}) {
        this->operations = &operations;
        this->balanceChanged = std::move(balanceChanged);
    }

protected:
    void Update() override;

private:
    CurrencyDebugOperations* operations = nullptr;
    std::function<void()> balanceChanged;
};

} // namespace Zintra
