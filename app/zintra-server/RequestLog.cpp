#include "app/zintra-server/RequestLog.h"

namespace Zintra::ServerApp {

namespace {

constexpr std::size_t BLOCK_BYTES = 64 * 1024;

} // namespace

void RequestLog::Write(const std::string& line) {
    std::unique_lock lock(mutex_);
    pending_ += line;
    pending_ += '\n';
    if (pending_.size() >= BLOCK_BYTES) {
        WriteOut(lock);
    }
}

void RequestLog::Flush() {
    std::unique_lock lock(mutex_);
    WriteOut(lock);
}

void RequestLog::WriteOut(std::unique_lock<std::mutex>& lock) {
    std::string text;
    text.swap(pending_);
    // Taken before new lines may come in, so blocks go out in the order they were gathered; the write
    // itself does not hold up the threads that add lines.
    const std::lock_guard writing(writing_);
    lock.unlock();
    std::fwrite(text.data(), 1, text.size(), out_);
    std::fflush(out_);
}

} // namespace Zintra::ServerApp
