#pragma once

#include <filesystem>

namespace Zintra::App {

// Where scene files, sprites and the default settings are: $ZINTRA_ASSETS when set, else the
// assets folder of the source tree the program was built from.
std::filesystem::path AssetDirectory();

} // namespace Zintra::App
