/*
 * Picks the assets folder afresh at each call.
 */
#include "app/zintra/AssetDirectory.h"

#include <cstdlib>

namespace Zintra::App {

std::filesystem::path AssetDirectory() {
    // A variable that is set but empty counts as not set.
    if (const char* fromEnvironment = std::getenv("ZINTRA_ASSETS"); fromEnvironment && *fromEnvironment) {
        return fromEnvironment;
    }
    return ZINTRA_BUILT_IN_ASSETS;
}

} // namespace Zintra::App
