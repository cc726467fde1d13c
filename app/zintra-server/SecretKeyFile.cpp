/*
 * Takes the secret key from the first line of a file, and makes that file when there is none.
 * ReadOrCreate hands over to Read in two cases: the file is there at the start, or another process
 * creates it first.
 */
#include "app/zintra-server/SecretKeyFile.h"

#include "server/core/Crypto.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <stdexcept>
#include <unistd.h>

namespace Zintra::ServerApp {

std::string SecretKeyFile::Read(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) {
        throw std::runtime_error("cannot read the secret key file " + file.string());
    }
    std::string key;
    // getline drops the newline that ReadOrCreate writes after the key. Further lines are ignored,
    // and a blank first line is refused like an empty file.
    std::getline(in, key);
    if (key.empty()) {
        throw std::runtime_error("the secret key file " + file.string() + " is empty");
    }
    return key;
}

std::string SecretKeyFile::ReadOrCreate(const std::filesystem::path& file) {
    if (std::filesystem::exists(file)) {
        return Read(file);
    }
    const std::string key = Server::Crypto::RandomHex(32);
    // O_EXCL: two servers started at once never overwrite each other's key.
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600);
    if (fd < 0) {
        // Another process made the file after the exists check above, so its key is the one to use
        // and the fresh one is dropped.
        if (errno == EEXIST) {
            return Read(file);
        }
        throw std::runtime_error("cannot create the secret key file " + file.string() + ": " +
                                 std::strerror(errno));
    }
    const std::string line = key + "\n";
    // A short write is a failure too: the file would then hold a different key from the one
    // returned.
    const bool written = ::write(fd, line.data(), line.size()) == static_cast<ssize_t>(line.size());
    ::close(fd);
    if (!written) {
        throw std::runtime_error("cannot write the secret key file " + file.string());
    }
    return key;
}

} // namespace Zintra::ServerApp
