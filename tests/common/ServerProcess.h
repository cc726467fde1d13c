#pragma once

#include "tests/common/TempDirectory.h"

#include <string>
#include <sys/types.h>
#include <vector>

namespace TestSupport {

// A real zintra-server on a free loopback port with its data in a temporary folder, for tests that
// talk to the backend as the game does. Stopped by its pid when this goes.
class ServerProcess {
public:
    static constexpr const char* TITLE_ID = "TEST";

    ServerProcess();
    ~ServerProcess();
    ServerProcess(const ServerProcess&) = delete;
    ServerProcess& operator=(const ServerProcess&) = delete;

    // "http://127.0.0.1:PORT".
    const std::string& BaseAddress() const { return baseAddress; }
    // Through the server's own admin command; throws when it fails.
    void SetTitleData(const std::string& key, const std::string& value) const;

    static std::string Program();

private:
    static int Run(const std::vector<std::string>& arguments);

    TempDirectory folder;
    pid_t pid = -1;
    std::string baseAddress;
};

} // namespace TestSupport
