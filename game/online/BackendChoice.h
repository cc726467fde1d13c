#pragma once

#include "library/online/BackendOptions.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace Engine {
class Settings;
}

namespace Zintra::Cloud {

// Which backend the game talks to, from the settings "Backend" and "TitleId" (the flags --backend
// and --title-id override them): "off"; "embedded"; an http:// or https:// address of a server;
// or, with "Backend" empty, the hosted service when a title id is set and the embedded backend
// when not.
struct BackendChoice {
    enum class Kind { Embedded, Off, Http };
    // Makes the transport to a server over HTTP at an address (the desktop loads it from a module).
    using HttpTransportMaker =
        std::function<std::unique_ptr<Orvalis::Cloud::PlayfabIntegration::BackendTransport>(
            const std::string& address)>;

    static constexpr const char* BACKEND_KEY = "Backend";
    static constexpr const char* TITLE_ID_KEY = "TitleId";
    // The title of the embedded backend and of servers when no title id is set.
    static constexpr const char* DEFAULT_TITLE_ID = "ZINTRA";

    Kind kind = Kind::Embedded;
    std::string address;
    std::string titleId = DEFAULT_TITLE_ID;

    // None when "Backend" is none of the forms above.
    [[nodiscard]] static std::optional<BackendChoice> Parse(const std::string& backend,
                                                            const std::string& titleId);
    // Throws std::runtime_error naming a value that is none of the forms.
    [[nodiscard]] static BackendChoice FromSettings(const Engine::Settings& settings);
    // What the backend manager uses; an embedded backend that cannot open its file plays offline.
    [[nodiscard]] Orvalis::Cloud::PlayfabIntegration::BackendOptions
    Options(HttpTransportMaker makeHttp) const;
};

} // namespace Zintra::Cloud
