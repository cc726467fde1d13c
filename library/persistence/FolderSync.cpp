#include "library/persistence/FolderSync.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#else
#include <fcntl.h>
#include <unistd.h>
#endif

namespace Orvalis::Serialization {

void SyncFolder(const std::filesystem::path& folder) {
#ifdef __EMSCRIPTEN__
    // The page's start-up script mounted the folder and knows how to store it.
    EM_ASM(
        {
            if (Module.zintraPersist)
                Module.zintraPersist(UTF8ToString($0));
        },
        folder.c_str());
#else
    const int directory = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (directory >= 0) {
        ::fsync(directory);
        ::close(directory);
    }
#endif
}

} // namespace Orvalis::Serialization
