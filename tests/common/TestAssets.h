#pragma once

#include <filesystem>

namespace TestSupport {

// The assets folder of the source tree the tests were built from.
inline std::filesystem::path AssetDirectory() {
    return ZINTRA_TEST_ASSETS;
}

} // namespace TestSupport
