#pragma once

#include "engine/app/RuntimePlatform.h"

#include <filesystem>
#include <optional>
#include <string>

namespace Engine {

// What the command line may override; everything unset takes the machine's own value.
struct ApplicationOptions {
    std::string version = "1.0";
    RuntimePlatform platform = RuntimePlatform::Desktop;
    std::optional<std::string> deviceId;
    std::optional<std::filesystem::path> dataDirectory;
    std::optional<std::string> operatingSystem;
};

} // namespace Engine
