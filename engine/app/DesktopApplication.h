#pragma once

#include "engine/app/Application.h"

#include <optional>
#include <string>

namespace Engine {

// The application on a desktop: URLs open in the user's browser, and the device identifier is
// made once and kept in the data folder so the backend sees the same device on every run.
class DesktopApplication : public Application {
public:
    static constexpr const char* DEVICE_ID_FILE = "device-id";
    static constexpr const char* URL_OPENER = "xdg-open";

    explicit DesktopApplication(ApplicationOptions options = {});

    // Starts the opener with the URL as its single argument (no shell) and does not wait for it.
    void OpenURL(const std::string& url) override;
    std::string DeviceUniqueIdentifier() override;

private:
    std::optional<std::string> deviceId;
};

} // namespace Engine
