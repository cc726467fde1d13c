#pragma once

#include <filesystem>
#include <string>

namespace Zintra::ServerApp {

// The title's secret key in a file of its own: read when it exists, else made from 32 random bytes and
// written with mode 0600 (the key signs every ticket and opens the admin calls).
class SecretKeyFile {
public:
    [[nodiscard]] static std::string ReadOrCreate(const std::filesystem::path& file);
    [[nodiscard]] static std::string Read(const std::filesystem::path& file);
};

} // namespace Zintra::ServerApp
