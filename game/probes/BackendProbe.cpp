/*
 * Takes a snapshot of the backend manager found in the scene as one JSON object. A missing manager
 * and a manager without preferences give the same null, because the display name is read through
 * the preferences further down.
 */
#include "game/probes/BackendProbe.h"

#include "engine/scene/Scene.h"
#include "library/online/PlayFabManager.h"

namespace Zintra {

nlohmann::ordered_json BackendProbe::Report(const Engine::Scene& scene) {
    nlohmann::ordered_json report;
    const auto* manager = scene.FindObjectOfType<Orvalis::Cloud::PlayfabIntegration::PlayFabManager>(true);
    if (manager == nullptr || manager->GetPlayFabPreferences() == nullptr) {
        report["backend"] = nullptr;
        return report;
    }
    nlohmann::ordered_json& backend = report["backend"];
    backend["loggedIn"] = manager->IsLoggedIn();
    const auto& login = manager->GetLoginResult();
    // Without a login result the key is still written, as null, which differs from false for a
    // returning player.
    backend["newlyCreated"] = login ? nlohmann::ordered_json(login->NewlyCreated) : nlohmann::ordered_json();
    const auto& name = manager->GetPlayFabPreferences()->DisplayName;
    backend["displayName"] = name ? nlohmann::ordered_json(*name) : nlohmann::ordered_json();
    return report;
}

} // namespace Zintra
