/*
 * Maps platforms to names and back, with PlatformName as the one table that ParsePlatform
 * searches.
 */
#include "engine/app/RuntimePlatform.h"

namespace Engine {

std::string_view PlatformName(RuntimePlatform platform) {
    switch (platform) {
    case RuntimePlatform::Android:
        return "android";
    case RuntimePlatform::IOS:
        return "ios";
    case RuntimePlatform::Desktop:
        break;
    }
    return "desktop";
}

// The match is exact, so "Android" gives nullopt. A new platform must join this list too, or its
// name will not parse.
std::optional<RuntimePlatform> ParsePlatform(std::string_view name) {
    for (auto platform : {RuntimePlatform::Desktop, RuntimePlatform::Android, RuntimePlatform::IOS}) {
        if (PlatformName(platform) == name) {
            return platform;
        }
    }
    return std::nullopt;
}

} // namespace Engine
