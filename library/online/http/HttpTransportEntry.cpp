// The network module's one entry point (see HttpTransportModule).
#include "library/online/http/HttpTransport.h"
#include "library/online/http/HttpTransportModule.h"

#include <type_traits>

// Builds an HttpTransport behind a function with an unmangled name, so it can be looked up in the
// shared library. A standard exception becomes null, and the caller owns the returned object.
extern "C" __attribute__((visibility("default"))) Orvalis::Cloud::PlayfabIntegration::BackendTransport*
zintra_make_http_transport(const char* baseAddress) {
    try {
        return new Orvalis::Cloud::PlayfabIntegration::HttpTransport(baseAddress);
    } catch (const std::exception&) {
        return nullptr;
    }
}

// A loader casts the found address to Entry, so a changed signature has to stop the build here.
static_assert(std::is_same_v<decltype(&zintra_make_http_transport),
                             Orvalis::Cloud::PlayfabIntegration::HttpTransportModule::Entry>);
