#include "app/zintra/TemporaryDataFolder.h"

#include <cerrno>
#include <cstdlib>
#include <string>
#include <system_error>

namespace Zintra::App {

TemporaryDataFolder::TemporaryDataFolder() {
    // mkdtemp makes the folder only when the name is new, readable by this user alone.
    std::string pattern = (std::filesystem::temp_directory_path() / "zintra-capture-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) {
        throw std::system_error(errno, std::generic_category(), "cannot make a folder like " + pattern);
    }
    path = pattern;
}

TemporaryDataFolder::~TemporaryDataFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
}

} // namespace Zintra::App
