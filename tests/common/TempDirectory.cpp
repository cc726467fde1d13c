/*
 * Names each folder by process id and a counter, so that neither test programs running side by
 * side nor several folders in one test collide.
 */
#include "tests/common/TempDirectory.h"

#include <atomic>
#include <string>
#include <unistd.h>

namespace TestSupport {

TempDirectory::TempDirectory() {
    static std::atomic<int> counter{0};
    path = std::filesystem::temp_directory_path() /
           ("zintra-test-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
    // An earlier process with the same id may have left its folder behind.
    std::filesystem::remove_all(path);
    std::filesystem::create_directories(path);
}

TempDirectory::~TempDirectory() {
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
}

} // namespace TestSupport
