/*
 * Keeps URLs in call order, repeats and empty ones included, and answers with the same identifier
 * on every call without touching a file.
 */
#include "engine/app/HeadlessApplication.h"

namespace Engine {

HeadlessApplication::HeadlessApplication(ApplicationOptions options) : Application(std::move(options)) {}

void HeadlessApplication::OpenURL(const std::string& url) {
    openedUrls.push_back(url);
}

std::string HeadlessApplication::DeviceUniqueIdentifier() {
    return Options().deviceId ? *Options().deviceId : DEFAULT_DEVICE_ID;
}

} // namespace Engine
