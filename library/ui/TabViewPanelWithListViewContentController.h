#pragma once

#include "library/ui/TabViewPanelController.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Orvalis::UserInterface {
class ListViewContentController;
}

namespace Orvalis::UserInterface::PanelSystem {

// A tab view whose pages each carry a list view; subclasses create the pages and fill and refresh
// the lists through the three hooks. The content is built once, by SetContent.
class TabViewPanelWithListViewContentController : public TabViewPanelController {
public:
    using ListView = Orvalis::UserInterface::ListViewContentController;

    void SetContent();
    // With no name, every list in page order.
    void RefreshListViewContent(const std::optional<std::string>& tabPanelName = std::nullopt);
    void ClearContent();

    bool ContentSet() const { return contentSet; }
    ListView* GetListView(const std::string& tabPanelName) const;

protected:
    virtual void OnCreateTabPanels() {}
    virtual void OnCreateListViewContent(ListView& /*lvcc*/) {}
    virtual void OnRefreshListViewContent(ListView& lvcc);

    // Page name → its list, in page order.
    std::vector<std::pair<std::string, ListView*>> listViewDictionary;
    bool contentSet = false;
};

} // namespace Orvalis::UserInterface::PanelSystem
