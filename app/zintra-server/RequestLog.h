#pragma once

#include <cstdio>
#include <mutex>
#include <string>

namespace Zintra::ServerApp {

// The line a request gets, gathered in memory and written out in blocks: a write to the terminal or a
// file for every request, one at a time under a lock, held all serving threads back to the pace of
// that one write. Lines reach the file at the latest at the next Flush.
class RequestLog {
public:
    explicit RequestLog(std::FILE* out) : out_(out) {}
    ~RequestLog() { Flush(); }
    RequestLog(const RequestLog&) = delete;
    RequestLog& operator=(const RequestLog&) = delete;

    void Write(const std::string& line);
    void Flush();

private:
    // Writes what is pending; `lock` holds mutex_ and is released for the write.
    void WriteOut(std::unique_lock<std::mutex>& lock);

    std::FILE* out_;
    std::mutex mutex_;
    std::string pending_;
    std::mutex writing_;
};

} // namespace Zintra::ServerApp
