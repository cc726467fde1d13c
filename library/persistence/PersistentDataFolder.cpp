/*
 * Reads and writes whole files in one folder through POSIX calls. WriteText and WriteNewBytes both
 * end in WriteBytes, which fills a temporary file, flushes it and renames it over the target.
 * Descriptors are held by a small owner class, and failures become exceptions built from errno.
 */
#include "library/persistence/PersistentDataFolder.h"

#include "library/persistence/FolderSync.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <utility>

namespace Orvalis::Serialization {

namespace {

// Takes the code from errno, so call it straight after the failed call, before another one can
// overwrite it.
std::system_error FileError(const std::string& what, const std::string& path) {
    return std::system_error(errno, std::generic_category(), what + " " + path);
}

// Closes on every path out, including the throwing ones.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd(fd) {}
    ~FileDescriptor() {
        if (fd >= 0) {
            ::close(fd);
        }
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;

    int Get() const { return fd; }
    // Leaves -1 behind, which the destructor skips; the caller now has to close the descriptor.
    int Release() { return std::exchange(fd, -1); }

private:
    int fd;
};

void WriteAll(int fd, const std::uint8_t* data, size_t size, const std::string& path) {
    // write may take fewer bytes than asked: of 10000 bytes with 4096 written, the next round
    // starts 4096 further on with 5904 left.
    while (size > 0) {
        ssize_t written = ::write(fd, data, size);
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            throw FileError("cannot write", path);
        }
        data += written;
        size -= static_cast<size_t>(written);
    }
}

} // namespace

PersistentDataFolder::PersistentDataFolder(std::filesystem::path folder) : folder(std::move(folder)) {}

std::string PersistentDataFolder::GetFilePath(const std::string& fileName) const {
    return folder.string() + "/" + fileName;
}

bool PersistentDataFolder::Exists(const std::string& fileName) const {
    struct stat info {};
    return ::stat(GetFilePath(fileName).c_str(), &info) == 0;
}

std::optional<Bytes> PersistentDataFolder::ReadBytes(const std::string& fileName) const {
    std::string path = GetFilePath(fileName);
    FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (file.Get() < 0) {
        // Only a missing file counts as no data; a permission error, for example, throws, so it
        // cannot pass for a first start.
        if (errno == ENOENT) {
            return std::nullopt;
        }
        throw FileError("cannot open", path);
    }
    Bytes bytes;
    std::uint8_t buffer[4096];
    for (;;) {
        ssize_t count = ::read(file.Get(), buffer, sizeof buffer);
        if (count < 0) {
            if (errno == EINTR) {
                continue;
            }
            throw FileError("cannot read", path);
        }
        // Zero means end of file. An empty file therefore gives empty Bytes, not nullopt.
        if (count == 0) {
            return bytes;
        }
        bytes.insert(bytes.end(), buffer, buffer + count);
    }
}

std::optional<std::string> PersistentDataFolder::ReadText(const std::string& fileName) const {
    auto bytes = ReadBytes(fileName);
    if (!bytes) {
        return std::nullopt;
    }
    return std::string(bytes->begin(), bytes->end());
}

void PersistentDataFolder::WriteBytes(const std::string& fileName,
                                      std::span<const std::uint8_t> bytes) const {
    std::string path = GetFilePath(fileName);
    // Kept in the same folder because rename cannot move a file across file systems. The name is
    // fixed, so two simultaneous writes of one file would share it.
    std::string temporary = path + ".tmp";
    FileDescriptor file(::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
    if (file.Get() < 0) {
        throw FileError("cannot create", temporary);
    }
    try {
        WriteAll(file.Get(), bytes.data(), bytes.size(), temporary);
        // The contents must reach the disk before the rename, or a crash could leave the final
        // name on an incomplete file.
        if (::fsync(file.Get()) != 0) {
            throw FileError("cannot flush", temporary);
        }
        // Closed by hand because the destructor would ignore an error. Releasing first prevents a
        // second close, even if this one fails.
        if (::close(file.Release()) != 0) {
            throw FileError("cannot close", temporary);
        }
        if (::rename(temporary.c_str(), path.c_str()) != 0) {
            throw FileError("cannot replace", path);
        }
    } catch (...) {
        ::unlink(temporary.c_str());
        throw;
    }
    // Comes after the rename, so the new file is already in place if this step fails.
    SyncFolder(folder);
}

bool PersistentDataFolder::WriteNewBytes(const std::string& fileName,
                                         std::span<const std::uint8_t> bytes) const {
    std::string path = GetFilePath(fileName);
    // O_EXCL claims the name only if nobody has it; the rename of WriteBytes then fills it whole.
    FileDescriptor claim(::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644));
    if (claim.Get() < 0) {
        if (errno == EEXIST) {
            return false;
        }
        throw FileError("cannot create", path);
    }
    // Until the rename inside WriteBytes, the claimed name is an empty file that readers can see.
    // If writing throws, it is removed so that the name is free again.
    try {
        WriteBytes(fileName, bytes);
    } catch (...) {
        ::unlink(path.c_str());
        throw;
    }
    return true;
}

void PersistentDataFolder::WriteText(const std::string& fileName, std::string_view text) const {
    WriteBytes(fileName, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

} // namespace Orvalis::Serialization
