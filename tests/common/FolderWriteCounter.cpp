/*
 * Keeps one kernel queue of rename events for a folder, which each TakeWrites call drains into
 * counts per file name.
 */
#include "tests/common/FolderWriteCounter.h"

#include <array>
#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <sys/inotify.h>
#include <unistd.h>

namespace TestSupport {

FolderWriteCounter::FolderWriteCounter(const std::filesystem::path& folder)
    : descriptor(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
    if (descriptor < 0 || inotify_add_watch(descriptor, folder.c_str(), IN_MOVED_FROM | IN_MOVED_TO) < 0) {
        throw std::runtime_error("FolderWriteCounter: cannot watch " + folder.string() + ": " +
                                 std::strerror(errno));
    }
}

FolderWriteCounter::~FolderWriteCounter() {
    ::close(descriptor);
}

std::map<std::string, int> FolderWriteCounter::TakeWrites() {
    std::map<std::string, int> writes;
    // One read fills this with whole events packed back to back, and the alignment lets the cast
    // below view them in place.
    alignas(inotify_event) std::array<char, 16384> buffer{};
    for (;;) {
        const ssize_t length = ::read(descriptor, buffer.data(), buffer.size());
        if (length <= 0) {
            // The descriptor is non-blocking, so EAGAIN only means the queue is empty and the
            // counts are complete.
            if (length < 0 && errno != EAGAIN) {
                throw std::runtime_error(std::string("FolderWriteCounter: ") + std::strerror(errno));
            }
            return writes;
        }
        for (ssize_t at = 0; at < length;) {
            const auto* event = reinterpret_cast<const inotify_event*>(buffer.data() + at);
            // After an overflow the kernel has dropped events, so the counts could be too low.
            if ((event->mask & IN_Q_OVERFLOW) != 0) {
                throw std::runtime_error("FolderWriteCounter: events were lost");
            }
            if ((event->mask & IN_MOVED_TO) != 0 && event->len > 0) {
                ++writes[event->name];
            }
            // The name's padded length varies: a 16-byte header with len 16 puts the next event 32
            // bytes on.
            at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
        }
    }
}

} // namespace TestSupport
