#include "engine/app/DesktopApplication.h"

#include "engine/Log.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <random>
#include <system_error>

namespace Engine {

namespace {
std::string NewDeviceId() {
    std::random_device source;
    std::uniform_int_distribution<int> digit(0, 15);
    std::string id;
    for (int i = 0; i < 32; ++i) {
        id += "0123456789abcdef"[digit(source)];
    }
    return id;
}

std::optional<std::string> ReadDeviceId(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::string id;
    if (in && std::getline(in, id) && !id.empty()) {
        return id;
    }
    return std::nullopt;
}

// Writes next to the final name and renames, so a crash never leaves half an identifier behind.
bool WriteDeviceId(const std::filesystem::path& file, const std::string& id) {
    std::error_code error;
    std::filesystem::create_directories(file.parent_path(), error);
    const auto temporary = std::filesystem::path(file).concat(".tmp");
    {
        std::ofstream out(temporary, std::ios::trunc);
        out << id << '\n';
        if (!out.flush()) {
            return false;
        }
    }
    std::filesystem::rename(temporary, file, error);
    return !error;
}
} // namespace

DesktopApplication::DesktopApplication(ApplicationOptions options) : Application(std::move(options)) {}

void DesktopApplication::OpenURL(const std::string& url) {
    if (url.empty()) {
        Log::Warning("OpenURL: empty URL ignored.");
        return;
    }
    // Built before fork: the child of a threaded program may only make async-signal-safe calls.
    const char* argv[] = {URL_OPENER, url.c_str(), nullptr};
    const pid_t child = fork();
    if (child < 0) {
        Log::Error("OpenURL: could not start " + std::string(URL_OPENER) + ".");
        return;
    }
    if (child == 0) {
        // The grandchild runs the opener and is adopted by init, so no zombie is left and the
        // game never waits for a browser.
        if (fork() == 0) {
            execvp(URL_OPENER, const_cast<char* const*>(argv));
            _exit(127);
        }
        _exit(0);
    }
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
}

std::string DesktopApplication::DeviceUniqueIdentifier() {
    if (Options().deviceId) {
        return *Options().deviceId;
    }
    if (deviceId) {
        return *deviceId;
    }
    const auto file = PersistentDataPath() / DEVICE_ID_FILE;
    if (auto stored = ReadDeviceId(file)) {
        deviceId = std::move(stored);
        return *deviceId;
    }
    deviceId = NewDeviceId();
    if (!WriteDeviceId(file, *deviceId)) {
        Log::Warning("Could not keep the device identifier in " + file.string() + "; it changes next run.");
    }
    return *deviceId;
}

} // namespace Engine
