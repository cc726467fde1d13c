/*
 * Keeps loaded controllers in a process-wide map keyed by normalised path, so animators naming the
 * same file share one read-only object.
 */
#include "engine/animation/AnimatorControllerLibrary.h"

#include <map>

namespace Engine {
namespace {

std::filesystem::path& Folder() {
    static std::filesystem::path folder = "assets";
    return folder;
}

std::map<std::filesystem::path, std::shared_ptr<const AnimatorController>>& Loaded() {
    static std::map<std::filesystem::path, std::shared_ptr<const AnimatorController>> loaded;
    return loaded;
}

} // namespace

void AnimatorControllerLibrary::SetAssetFolder(std::filesystem::path folder) {
    Folder() = std::move(folder);
}

const std::filesystem::path& AnimatorControllerLibrary::AssetFolder() {
    return Folder();
}

std::shared_ptr<const AnimatorController> AnimatorControllerLibrary::Get(const std::string& name) {
    // An absolute name replaces the folder in this join. Normalising makes "a/../b.json" and
    // "b.json" the same key.
    const std::filesystem::path file = (Folder() / name).lexically_normal();
    auto& loaded = Loaded();
    if (const auto found = loaded.find(file); found != loaded.end()) {
        return found->second;
    }
    // Load throws before anything is stored, so a file that failed is read afresh on the next Get.
    auto controller = std::make_shared<const AnimatorController>(AnimatorController::Load(file));
    loaded.emplace(file, controller);
    return controller;
}

} // namespace Engine
