#pragma once

#include "engine/animation/AnimatorController.h"

#include <filesystem>
#include <memory>
#include <string>

namespace Engine {

// Controller files shared by every Animator that names them: each file is read once per process.
// Relative names are found under the asset folder ("assets" in the working folder unless set).
class AnimatorControllerLibrary {
public:
    static void SetAssetFolder(std::filesystem::path folder);
    static const std::filesystem::path& AssetFolder();

    // Throws AnimatorControllerError naming the file when it is missing or broken.
    static std::shared_ptr<const AnimatorController> Get(const std::string& name);
};

} // namespace Engine
