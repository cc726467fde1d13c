#pragma once

#include "engine/scene/Component.h"

namespace Zintra {

class CurrencyDebugOperations;

// Binds the development build's points operations to keys: F5 adds 100 points, F6 takes 100
// away, F7 empties the balance and both logs. Unbound, or outside a development build, the keys
// do nothing.
class CurrencyDebugKeys : public Engine::Component {
public:
    void Bind(CurrencyDebugOperations& operations) { this->operations = &operations; }

protected:
    void Update() override;

private:
    CurrencyDebugOperations* operations = nullptr;
};

} // namespace Zintra
