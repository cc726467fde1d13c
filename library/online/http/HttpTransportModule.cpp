/*
 * Looks up the network module's entry point at run time and has it make a transport. A failed
 * lookup and a null transport are both logged and end in a null result, which the caller has to
 * check.
 */
#include "library/online/http/HttpTransportModule.h"

#include "engine/Log.h"
#include "engine/app/SharedModule.h"

namespace Orvalis::Cloud::PlayfabIntegration {

std::unique_ptr<BackendTransport>
HttpTransportModule::MakeTransport(const std::filesystem::path& moduleFolder,
                                   const std::string& baseAddress) {
    const std::filesystem::path file = moduleFolder / FILE_NAME;
    const Engine::SharedModule::Entry found = Engine::SharedModule::Find(file, ENTRY_NAME);
    if (found.address == nullptr) {
        Engine::Log::Error("PlayFabManager: cannot load the network module " + file.string() + " (" +
                           found.failure + "); the game plays offline.");
        return nullptr;
    }
    // The lookup gives an untyped address, so this cast holds only while Entry matches the
    // function's real signature.
    BackendTransport* transport = reinterpret_cast<Entry>(found.address)(baseAddress.c_str());
    if (transport == nullptr) {
        Engine::Log::Error("PlayFabManager: the network module could not start; the game plays offline.");
    }
    return std::unique_ptr<BackendTransport>(transport);
}

} // namespace Orvalis::Cloud::PlayfabIntegration
