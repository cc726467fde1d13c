/*
 * Finds the friends list in use, then reads its code label and the rows of its first tab.
 * Everything comes from the labels on screen, so the result is what the player would read and not
 * the data behind it.
 */
#include "game/probes/FriendsProbe.h"

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Text.h"
#include "game/screens/QuibFriendListPanelController.h"

namespace Zintra {

nlohmann::ordered_json FriendsProbe::Report(const Engine::Scene& scene) {
    nlohmann::ordered_json report;
    // The game's own instance, not the template it was made from.
    const QuibFriendListPanelController* list = nullptr;
    for (const auto* candidate : scene.FindObjectsOfType<QuibFriendListPanelController>(true)) {
        if (candidate->IsInUse()) {
            list = candidate;
            break;
        }
    }
    const Engine::SceneObject* tab = list != nullptr ? list->GetTabPanel(0) : nullptr;
    const auto* rows = tab != nullptr ? list->GetListView(tab->Name()) : nullptr;
    // One test covers three cases: no list in use, no first tab, and no list view under that tab's
    // name. Past it, both list and rows can be dereferenced.
    if (rows == nullptr) {
        report["friends"] = nullptr;
        return report;
    }
    nlohmann::ordered_json& friends = report["friends"];
    friends["showing"] = list->IsShowing();
    const auto codes = list->GetTextLabelUI(QuibFriendListPanelController::FRIEND_CODE_TEXT);
    friends["code"] = codes.empty() ? std::string() : codes.front()->text;
    friends["rows"] = nlohmann::ordered_json::array();
    for (const auto& row : rows->Items()) {
        const auto label = row->LabelDict().find(QuibFriendListPanelController::FRIEND_NAME_TEXT);
        // A row without a name label adds an empty string, so the printed rows keep the list's
        // count and order.
        friends["rows"].push_back(label != row->LabelDict().end() && label->second != nullptr
                                      ? label->second->text
                                      : std::string());
    }
    return report;
}

} // namespace Zintra
