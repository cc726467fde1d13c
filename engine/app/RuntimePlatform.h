#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Engine {

enum class RuntimePlatform { Desktop, Android, IOS };

// "desktop", "android", "ios" — the names used on the command line.
std::string_view PlatformName(RuntimePlatform platform);
std::optional<RuntimePlatform> ParsePlatform(std::string_view name);

} // namespace Engine
