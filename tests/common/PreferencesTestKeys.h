#pragma once

#include "library/persistence/PreferencesKeys.h"

namespace TestSupport {

// Scrambling keys of the form the settings use, for tests of saved records.
inline Orvalis::Persistence::PreferencesKeys PreferencesTestKeys() {
    return {.DEFAULT_XOR = "QZVKRM",
            .DEFAULT_CIRC = 3,
            .XORSTRING = "Tq7Lw2Xe",
            .CIRC = 5,
            .BULKSAVEFILENAME = "ZBULK.DAT"};
}

} // namespace TestSupport
