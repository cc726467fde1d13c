/*
 * Walks the customization catalog and pairs what each part shows with what the preferences hold
 * for it. The catalog and the preferences are both reached through the controller, and either may
 * be absent.
 */
#include "game/probes/CustomizationProbe.h"

#include "engine/scene/Scene.h"
#include "game/ZintraController.h"
#include "game/customization/ZintraCustomizationManager.h"
#include "library/customization/CustomObjectPreferences.h"

namespace Zintra {

nlohmann::ordered_json CustomizationProbe::Report(const Engine::Scene& scene) {
    nlohmann::ordered_json parts = nlohmann::ordered_json::array();
    const auto* controller = scene.FindObjectOfType<ZintraController>(true);
    const ZintraCustomizationManager* catalog =
        controller != nullptr ? controller->CustomizationManager() : nullptr;
    // The preferences are read only inside this branch, where a catalog proves that the controller
    // exists.
    if (catalog != nullptr) {
        auto* prefs = controller->CustomPrefs();
        for (const auto& part : catalog->CustomGroupDict()) {
            nlohmann::ordered_json entry;
            entry["part"] = part->Name;
            const auto* shown = part->ActiveCollection();
            entry["shown"] = shown != nullptr ? nlohmann::ordered_json(shown->CollectionName) : nullptr;
            // Missing preferences and a part without a stored selection both end as a null
            // "saved"; the part is still listed.
            const auto* saved = prefs != nullptr ? prefs->GetCustomObjectSelection(part->Name) : nullptr;
            entry["saved"] =
                saved != nullptr ? nlohmann::ordered_json(saved->CustomObjectDetailsCollectionName) : nullptr;
            parts.push_back(entry);
        }
    }
    return nlohmann::ordered_json{{"customization", parts}};
}

} // namespace Zintra
