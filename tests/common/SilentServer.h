#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>

namespace TestSupport {

// A listening socket on a free loopback port that accepts connections into its backlog and never
// answers them, for the failures a working server never shows.
class SilentServer {
public:
    SilentServer() {
        socketFd = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(socketFd, reinterpret_cast<sockaddr*>(&address), sizeof(address));
        listen(socketFd, 128);
        socklen_t length = sizeof(address);
        getsockname(socketFd, reinterpret_cast<sockaddr*>(&address), &length);
        port = ntohs(address.sin_port);
    }
    ~SilentServer() { close(socketFd); }
    SilentServer(const SilentServer&) = delete;
    SilentServer& operator=(const SilentServer&) = delete;

    std::string BaseAddress() const { return "http://127.0.0.1:" + std::to_string(port); }

private:
    int socketFd = -1;
    int port = 0;
};

} // namespace TestSupport
