#pragma once

#include <filesystem>

namespace TestSupport {

// Where the build put the game's modules: beside the game's program.
inline std::filesystem::path ModuleFolder() {
    return ZINTRA_TEST_MODULES;
}

} // namespace TestSupport
