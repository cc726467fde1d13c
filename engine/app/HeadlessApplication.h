#pragma once

#include "engine/app/Application.h"

#include <string>
#include <vector>

namespace Engine {

// The application of headless runs and tests: opening a URL only records it, and the device
// identifier is fixed (or given) so runs are repeatable.
class HeadlessApplication : public Application {
public:
    static constexpr const char* DEFAULT_DEVICE_ID = "headless-device";

    explicit HeadlessApplication(ApplicationOptions options = {});

    void OpenURL(const std::string& url) override;
    std::string DeviceUniqueIdentifier() override;

    const std::vector<std::string>& OpenedURLs() const { return openedUrls; }

private:
    std::vector<std::string> openedUrls;
};

} // namespace Engine
