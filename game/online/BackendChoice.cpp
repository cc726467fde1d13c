/*
 * Turns two settings into a choice of backend and wraps that choice in a factory for the
 * transport. Parsing reports bad text as an empty optional, which FromSettings turns into an
 * exception.
 */
#include "game/online/BackendChoice.h"

#include "engine/Settings.h"
#include "game/online/BackendTransports.h"
#include "library/online/http/HttpTransport.h"

#include <stdexcept>

namespace Zintra::Cloud {

using namespace Orvalis::Cloud::PlayfabIntegration;

std::optional<BackendChoice> BackendChoice::Parse(const std::string& backend, const std::string& titleId) {
    BackendChoice choice;
    // An empty id keeps the default title, so choice.titleId is not empty after this.
    if (!titleId.empty()) {
        choice.titleId = titleId;
    }
    if (backend == "off") {
        choice.kind = Kind::Off;
    } else if (backend == "embedded") {
        choice.kind = Kind::Embedded;
    } else if (backend.starts_with("http://") || backend.starts_with("https://")) {
        choice.kind = Kind::Http;
        choice.address = backend;
    } else if (backend.empty()) {
        // Tests the parameter, since choice.titleId always has a value. With both settings empty
        // the kind stays Embedded, its default.
        if (!titleId.empty()) {
            choice.kind = Kind::Http;
            choice.address = HttpTransport::HostedBaseAddress(titleId);
        }
    } else {
        return std::nullopt;
    }
    return choice;
}

BackendChoice BackendChoice::FromSettings(const Engine::Settings& settings) {
    std::string backend = settings.Has(BACKEND_KEY) ? settings.GetString(BACKEND_KEY) : "";
    std::string titleId = settings.Has(TITLE_ID_KEY) ? settings.GetString(TITLE_ID_KEY) : "";
    auto choice = Parse(backend, titleId);
    if (!choice) {
        throw std::runtime_error("The backend \"" + backend +
                                 "\" is none of embedded, off or an http:// or https:// address");
    }
    return *choice;
}

BackendOptions BackendChoice::Options(HttpTransportMaker makeHttp) const {
    BackendOptions options;
    options.titleId = titleId;
    // The choice is captured by copy, so the factory still works when this object is gone.
    options.makeTransport = [choice = *this,
                             makeHttp = std::move(makeHttp)](Engine::Application& application) {
        return MakeBackendTransport(choice, application, makeHttp);
    };
    return options;
}

} // namespace Zintra::Cloud
