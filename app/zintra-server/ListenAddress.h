#pragma once

#include <string>

namespace Zintra::ServerApp {

// "HOST:PORT" as --listen takes it; port 0 lets the system choose a free one.
struct ListenAddress {
    std::string host;
    unsigned short port = 0;

    // Throws std::invalid_argument naming what is wrong.
    [[nodiscard]] static ListenAddress Parse(const std::string& text);
};

} // namespace Zintra::ServerApp
