#pragma once

#include "library/online/BackendTransport.h"

#include <filesystem>
#include <memory>
#include <string>

namespace Orvalis::Cloud::PlayfabIntegration {

// The network module beside the program: HttpTransport with libcurl and the many libraries it
// brings, loaded once the game runs instead of when the program starts.
class HttpTransportModule {
public:
    static constexpr const char* FILE_NAME = "zintra-http.so";
    static constexpr const char* ENTRY_NAME = "zintra_make_http_transport";
    // The module's entry point: a transport to the server at baseAddress; null if it failed.
    using Entry = BackendTransport* (*)(const char* baseAddress);

    // A transport made by the module in moduleFolder; null, with the reason logged, when the module
    // cannot be loaded. Slow: it loads libraries.
    static std::unique_ptr<BackendTransport> MakeTransport(const std::filesystem::path& moduleFolder,
                                                           const std::string& baseAddress);
};

} // namespace Orvalis::Cloud::PlayfabIntegration
