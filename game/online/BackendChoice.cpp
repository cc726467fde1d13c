#include "game/online/BackendChoice.h"

#include "engine/Log.h"
#include "engine/Settings.h"
#include "engine/app/Application.h"
#include "game/online/EmbeddedTransport.h"
#include "library/online/HttpTransport.h"
#include "library/online/OffTransport.h"

#include <stdexcept>

namespace Zintra::Cloud {

using namespace Orvalis::Cloud::PlayfabIntegration;

std::optional<BackendChoice> BackendChoice::Parse(const std::string& backend, const std::string& titleId) {
    BackendChoice choice;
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

BackendOptions BackendChoice::Options() const {
    BackendOptions options;
    options.titleId = titleId;
    BackendChoice choice = *this;
    options.makeTransport = [choice](Engine::Application& application) -> std::unique_ptr<BackendTransport> {
        switch (choice.kind) {
        case Kind::Off:
            return std::make_unique<OffTransport>();
        case Kind::Http:
            return std::make_unique<HttpTransport>(choice.address);
        case Kind::Embedded:
            try {
                return std::make_unique<EmbeddedTransport>(application.PersistentDataPath(), choice.titleId);
            } catch (const std::exception& failure) {
                Engine::Log::Error(std::string("PlayFabManager: the built-in backend cannot start: ") +
                                   failure.what());
                return std::make_unique<OffTransport>();
            }
        }
        return std::make_unique<OffTransport>();
    };
    return options;
}

} // namespace Zintra::Cloud
