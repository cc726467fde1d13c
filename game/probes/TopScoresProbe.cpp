/*
 * Picks one scores board, finds the content of the tab it shows, and reads the title, header and
 * rows from their labels. The tab's host name links the steps: it is printed as the tab and also
 * looks up the list view holding the rows.
 */
#include "game/probes/TopScoresProbe.h"

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Text.h"
#include "game/screens/QuibTopScoresPanelController.h"
#include "library/ui/ListViewContentController.h"

namespace Zintra {

namespace {
// A missing label and a null label pointer both read as empty text, so callers need no checks of
// their own.
std::string LabelText(const std::map<std::string, Engine::Text*>& labels, const char* name) {
    const auto found = labels.find(name);
    return found != labels.end() && found->second != nullptr ? found->second->text : std::string();
}
} // namespace

nlohmann::ordered_json TopScoresProbe::Report(const Engine::Scene& scene) {
    nlohmann::ordered_json report;
    // The board showing, else the first: three boards share the scene.
    const QuibTopScoresPanelController* board = nullptr;
    for (const auto* candidate : scene.FindObjectsOfType<QuibTopScoresPanelController>(true)) {
        if (candidate->Owner().ActiveInHierarchy()) {
            board = candidate;
            break;
        }
        // Keeps the first candidate as the fallback while the search goes on; an active board
        // found later replaces it and ends the loop.
        board = board != nullptr ? board : candidate;
    }
    const auto* tab =
        board != nullptr ? board->GetTabPanelElementContentController(board->TabIndexShowing()) : nullptr;
    if (tab == nullptr) {
        report["scores"] = nullptr;
        return report;
    }
    nlohmann::ordered_json& scores = report["scores"];
    scores["panel"] = board->Owner().Name();
    scores["tab"] = tab->Host().Name();
    scores["board"] = LabelText(tab->LabelDict(), "LeaderboardName");
    scores["header"] = LabelText(tab->LabelDict(), "ScoreHeader");
    scores["rows"] = nlohmann::ordered_json::array();
    // A tab without a list view still reports its title and header, with "rows" left as an empty
    // array.
    if (const auto* list = board->GetListView(tab->Host().Name())) {
        for (const auto& row : list->Items()) {
            nlohmann::ordered_json line = {{"rank", LabelText(row->LabelDict(), "RankText")},
                                           {"score", LabelText(row->LabelDict(), "ScoreText")}};
            // The online boards carry the name in the label called "DateText", so that label is
            // read only when the board is not local.
            if (board->ScoreType() != QuibTopScoresPanelController::TOP_SCORES_TYPE::LOCAL) {
                line["name"] = LabelText(row->LabelDict(), "DateText");
            }
            scores["rows"].push_back(std::move(line));
        }
    }
    return report;
}

} // namespace Zintra
