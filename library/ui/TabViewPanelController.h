#pragma once

#include "engine/core/Event.h"
#include "library/ui/PanelController.h"
#include "library/ui/TabViewPanelChangeEventArgs.h"

#include <memory>
#include <string>
#include <vector>

namespace Orvalis::UserInterface::PanelSystem {

// A panel with several pages, one visible at a time, switched by tab buttons, next/previous
// buttons (wrapping around) or code. Pages can be duplicated from an existing page at run time;
// duplicates get no tab button.
class TabViewPanelController : public PanelController {
public:
    using PanelChangedEvent =
        Engine::Event<TabViewPanelChangeEventArgs, TabViewPanelController, TabViewPanelController>;

    // For page i, the index into `buttons` of the button that opens it.
    std::vector<int> TabButtonIndices;
    std::vector<Engine::SceneObject*> TabPanelArray;
    Engine::Button* NextTabButton = nullptr;
    Engine::Button* PreviousTabButton = nullptr;

    PanelChangedEvent OnPanelChangedEvent;

    void DescribeFields(Engine::FieldVisitor& fields) override;

    // Throws std::runtime_error when a tab button or page is missing at some index.
    void SetTabButtonEvents();
    // Throws std::runtime_error for an index outside the pages (after remembering it).
    void ShowTabPanel(int tabIndex);
    void ShowTabPanel(const std::string& panelName);
    void ShowTabPanel();
    void ShowNextTabPanel();
    void ShowPreviousTabPanel();
    void TabViewChangeRequested(TabViewPanelController* sender, const TabViewPanelChangeEventArgs& args);
    void DisableAllTabViews();
    int GetPanelIndexForName(const std::string& name) const;
    Engine::SceneObject* GetTabPanel(int index) const;
    Engine::SceneObject* GetTabPanel(const std::string& panelName) const;
    PanelElementContentController* GetTabPanelElementContentController(int index) const;
    PanelElementContentController* GetTabPanelElementContentController(const std::string& panelName) const;
    void RenameTabPanel(int index, const std::string& nameForTabPanel);
    PanelElementContentController* DuplicateTabPanel(int indexOfTabToDuplicate,
                                                     const std::string& nameForDuplicate);
    PanelElementContentController* DuplicateTabPanel(const std::string& nameOfTabToDuplicate,
                                                     const std::string& nameForDuplicate);

    int TabIndexShowing() const { return tabIndexShowing; }
    int TabPanelCount() const { return static_cast<int>(tabPanelList.size()); }

protected:
    void OnInitialize() override;
    virtual void OnShowingTabPanel(Engine::SceneObject& /*panel*/) {}
    void DescribeTabViewFields(Engine::FieldVisitor& fields);
    bool IsTabIndex(int index) const { return index >= 0 && index < TabPanelCount(); }

    std::vector<std::unique_ptr<PanelElementContentController>> tabPanelList;
    int tabIndexShowing = 0;
};

} // namespace Orvalis::UserInterface::PanelSystem
