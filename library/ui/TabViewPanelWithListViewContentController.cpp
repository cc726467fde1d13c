/*
 * Builds a tab view whose pages hold lists, then refreshes or empties those lists by page name or
 * all together. SetContent lets the subclass create pages, records each page's list and has it
 * filled; the later calls work on that record.
 */
#include "library/ui/TabViewPanelWithListViewContentController.h"

#include "engine/scene/SceneObject.h"
#include "library/ui/ListViewContentController.h"

namespace Orvalis::UserInterface::PanelSystem {

void TabViewPanelWithListViewContentController::SetContent() {
    if (contentSet) {
        return;
    }
    // Set before the hooks run, so a hook that calls SetContent again returns at once.
    contentSet = true;
    OnCreateTabPanels();
    listViewDictionary.clear();
    for (const auto& page : tabPanelList) {
        if (page == nullptr) {
            continue;
        }
        // For pages sharing a name, only the first one's list is recorded and filled.
        if (auto* list = page->Host().GetComponent<ListView>();
            list && GetListView(page->Host().Name()) == nullptr) {
            // The name is copied here, so renaming a page later does not change the name its list
            // is found under.
            listViewDictionary.emplace_back(page->Host().Name(), list);
            OnCreateListViewContent(*list);
        }
    }
    // Throws if there is no first page, so the subclass or the editor must supply one.
    ShowTabPanel(0);
    ClosePanel(true);
}

void TabViewPanelWithListViewContentController::RefreshListViewContent(
    const std::optional<std::string>& tabPanelName) {
    if (tabPanelName.has_value()) {
        // An unknown name refreshes nothing.
        if (ListView* list = GetListView(*tabPanelName)) {
            OnRefreshListViewContent(*list);
        }
        return;
    }
    for (auto& [name, list] : listViewDictionary) {
        OnRefreshListViewContent(*list);
    }
}

void TabViewPanelWithListViewContentController::ClearContent() {
    // Only the lists are emptied; the record and contentSet stay, so SetContent will not build
    // again.
    for (auto& [name, list] : listViewDictionary) {
        list->ClearContent();
    }
}

TabViewPanelWithListViewContentController::ListView*
TabViewPanelWithListViewContentController::GetListView(const std::string& tabPanelName) const {
    for (const auto& [name, list] : listViewDictionary) {
        if (name == tabPanelName) {
            return list;
        }
    }
    return nullptr;
}

void TabViewPanelWithListViewContentController::OnRefreshListViewContent(ListView& lvcc) {
    // The default only empties the list; a subclass that wants rows afterwards has to override
    // this and fill it.
    lvcc.ClearContent();
}

} // namespace Orvalis::UserInterface::PanelSystem
