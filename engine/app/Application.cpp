/*
 * Works out where saved records go and which operating system is running. A value given in the
 * options wins over what the machine reports, and nothing here creates a folder.
 */
#include "engine/app/Application.h"

#include <pwd.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <cstdlib>

namespace Engine {

// The path reads this->options because the parameter of the same name has already been moved from,
// so options must stay declared before persistentDataPath.
Application::Application(ApplicationOptions options)
    : options(std::move(options)),
      persistentDataPath(this->options.dataDirectory ? *this->options.dataDirectory
                                                     : DefaultPersistentDataPath()) {}

std::string Application::OperatingSystem() const {
    if (options.operatingSystem) {
        return *options.operatingSystem;
    }
    utsname name{};
    if (uname(&name) != 0) {
        return "Unknown";
    }
    return std::string(name.sysname) + " " + name.release + " " + name.machine;
}

std::filesystem::path Application::DefaultPersistentDataPath() {
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    // Relative values are invalid by the XDG rules and must be ignored.
    if (dataHome != nullptr && dataHome[0] == '/') {
        return std::filesystem::path(dataHome) / "zintra";
    }
    const char* home = std::getenv("HOME");
    // An unset or empty HOME falls back to the user's password entry, then to /tmp when there is
    // none.
    if (home == nullptr || home[0] == '\0') {
        const passwd* user = getpwuid(getuid());
        home = user != nullptr ? user->pw_dir : "/tmp";
    }
    return std::filesystem::path(home) / ".local" / "share" / "zintra";
}

} // namespace Engine
