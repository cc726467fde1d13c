/*
 * Switches a panel between pages so that one is visible at a time. OnInitialize wraps each page
 * object in a content controller and connects the buttons, so `buttons` must be filled before it
 * runs. Taps, stepping and lookups by name all end in ShowTabPanel(int), which remembers the
 * index, hides the pages, activates the chosen one, calls the subclass hook and then raises the
 * event. Pages duplicated at run time join the same list and so take part in stepping and lookup.
 */
#include "library/ui/TabViewPanelController.h"

#include "engine/Log.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"

#include <stdexcept>

namespace Orvalis::UserInterface::PanelSystem {

void TabViewPanelController::DescribeFields(Engine::FieldVisitor& fields) {
    DescribeTabViewFields(fields);
}

// Kept apart from DescribeFields so that a subclass with its own fields can call it from its
// override; the panel's fields come first.
void TabViewPanelController::DescribeTabViewFields(Engine::FieldVisitor& fields) {
    DescribePanelFields(fields);
    fields.Field("TabButtonIndices", TabButtonIndices);
    fields.Reference("TabPanelArray", TabPanelArray);
    fields.Reference("NextTabButton", NextTabButton);
    fields.Reference("PreviousTabButton", PreviousTabButton);
}

void TabViewPanelController::OnInitialize() {
    // Starting over also drops pages that were added by DuplicateTabPanel.
    tabPanelList.clear();
    for (Engine::SceneObject* page : TabPanelArray) {
        // An empty entry keeps its place so indices still match; SetTabButtonEvents reports it.
        tabPanelList.push_back(page != nullptr ? std::make_unique<PanelElementContentController>(*page)
                                               : nullptr);
    }
    // No indices at all is a tab view without tab buttons, stepped with next and previous.
    if (!TabButtonIndices.empty() && TabPanelArray.size() != TabButtonIndices.size()) {
        Engine::Log::Warning(
            "TabButtonIndices array and TabPanelArray array lengths do not match.  This may be a "
            "non-issue if this was intended.");
    }
    SetTabButtonEvents();
}

// Adds listeners without removing earlier ones, so it should run once per set of buttons: after a
// second call, one tap on the next button would step two pages.
void TabViewPanelController::SetTabButtonEvents() {
    Engine::Log::Info("TabViewPanelController: setting the tab button events of " + Owner().Name());
    // Tab buttons are connected only when the counts match; next and previous are connected either
    // way.
    if (TabPanelArray.size() == TabButtonIndices.size()) {
        for (size_t i = 0; i < TabPanelArray.size(); ++i) {
            // With TabButtonIndices {2, 0}, buttons[2] opens page 0 and buttons[0] opens page 1.
            const int index = TabButtonIndices[i];
            Engine::Button* button = index >= 0 && static_cast<size_t>(index) < buttons.size()
                                         ? buttons[static_cast<size_t>(index)]
                                         : nullptr;
            Engine::SceneObject* page = TabPanelArray[i];
            if (button == nullptr || page == nullptr) {
                // Thrown partway through: earlier tab buttons are already connected, while next
                // and previous are not yet.
                throw std::runtime_error(
                    "Tabview buttons or panels not setup correctly in the editor.  Index " +
                    std::to_string(i) + " has null values.");
            }
            button->OnClick().AddListener(
                [this, button, page](Engine::Button*, const Engine::ButtonClickArgs&) {
                    TabViewChangeRequested(this, {button, page, ""});
                });
        }
    }
    if (NextTabButton != nullptr) {
        NextTabButton->OnClick().AddListener([this] { ShowNextTabPanel(); });
    }
    if (PreviousTabButton != nullptr) {
        PreviousTabButton->OnClick().AddListener([this] { ShowPreviousTabPanel(); });
    }
}

void TabViewPanelController::ShowTabPanel(int tabIndex) {
    tabIndexShowing = tabIndex;
    if (!IsTabIndex(tabIndex) || tabPanelList[static_cast<size_t>(tabIndex)] == nullptr) {
        throw std::runtime_error("Tab index out of range.");
    }
    // All pages are hidden before one is shown, so nothing has to know which page was visible. The
    // hook and the listeners run last and find the new page active.
    DisableAllTabViews();
    Engine::SceneObject& page = tabPanelList[static_cast<size_t>(tabIndex)]->Host();
    page.SetActive(true);
    OnShowingTabPanel(page);
    OnPanelChangedEvent.Invoke(this, {nullptr, &page, ""});
}

void TabViewPanelController::ShowTabPanel(const std::string& panelName) {
    int index = GetPanelIndexForName(panelName);
    if (index < 0) {
        Engine::Log::Error("TabViewPanelController: Cannot find panel with name matching: " + panelName);
        // An unknown name falls back to the first page.
        index = 0;
    }
    ShowTabPanel(index);
}

void TabViewPanelController::ShowTabPanel() {
    ShowTabPanel(0);
}

void TabViewPanelController::ShowNextTabPanel() {
    // With three pages, stepping on from index 2 gives 3, which is not below the count, so page 0
    // is shown. An empty entry is not skipped: stepping onto it throws.
    const int next = tabIndexShowing + 1;
    ShowTabPanel(next < TabPanelCount() ? next : 0);
}

void TabViewPanelController::ShowPreviousTabPanel() {
    const int previous = tabIndexShowing - 1;
    // Stepping back from page 0 gives -1 and wraps to the last page, which may be a duplicate.
    ShowTabPanel(previous >= 0 ? previous : TabPanelCount() - 1);
}

// The page is looked up again by its name, so page names must be unique for a tab button to open
// its own page. The panel in the arguments must not be null.
void TabViewPanelController::TabViewChangeRequested(TabViewPanelController*,
                                                    const TabViewPanelChangeEventArgs& args) {
    DisableAllTabViews();
    args.Panel->SetActive(true);
    ShowTabPanel(args.Panel->Name());
}

void TabViewPanelController::DisableAllTabViews() {
    for (const auto& page : tabPanelList) {
        if (page != nullptr) {
            page->Host().SetActive(false);
        }
    }
}

// Reads the names from the page objects on each call, so a renamed page is found under its new
// name at once. The first match wins, and -1 means none.
int TabViewPanelController::GetPanelIndexForName(const std::string& name) const {
    for (size_t i = 0; i < tabPanelList.size(); ++i) {
        if (tabPanelList[i] != nullptr && tabPanelList[i]->Host().Name() == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

Engine::SceneObject* TabViewPanelController::GetTabPanel(int index) const {
    PanelElementContentController* page = GetTabPanelElementContentController(index);
    return page != nullptr ? &page->Host() : nullptr;
}

Engine::SceneObject* TabViewPanelController::GetTabPanel(const std::string& panelName) const {
    return GetTabPanel(GetPanelIndexForName(panelName));
}

// Null stands for both an index out of range and an empty entry. Lookups by name rely on this,
// since a failed search passes -1 on to here.
PanelElementContentController* TabViewPanelController::GetTabPanelElementContentController(int index) const {
    return IsTabIndex(index) ? tabPanelList[static_cast<size_t>(index)].get() : nullptr;
}

PanelElementContentController*
TabViewPanelController::GetTabPanelElementContentController(const std::string& panelName) const {
    return GetTabPanelElementContentController(GetPanelIndexForName(panelName));
}

void TabViewPanelController::RenameTabPanel(int index, const std::string& nameForTabPanel) {
    if (Engine::SceneObject* page = GetTabPanel(index)) {
        page->SetName(nameForTabPanel);
    }
}

PanelElementContentController*
TabViewPanelController::DuplicateTabPanel(int indexOfTabToDuplicate, const std::string& nameForDuplicate) {
    Engine::SceneObject* page = GetTabPanel(indexOfTabToDuplicate);
    if (page == nullptr) {
        Engine::Log::Error("Tab index out of range, unable to duplicate tab panel.");
        return nullptr;
    }
    Engine::SceneObject& duplicate = GetScene().Instantiate(*page);
    // The copy starts hidden so that the page showing now stays the only visible one.
    duplicate.SetActive(false);
    duplicate.SetName(nameForDuplicate);
    // Appending leaves existing indices as they were: with three pages the duplicate becomes index
    // 3.
    tabPanelList.push_back(std::make_unique<PanelElementContentController>(duplicate));
    // The list keeps ownership. The pointer survives later additions, because only the unique_ptr
    // moves when the vector grows.
    return tabPanelList.back().get();
}

PanelElementContentController*
TabViewPanelController::DuplicateTabPanel(const std::string& nameOfTabToDuplicate,
                                          const std::string& nameForDuplicate) {
    // An unknown name becomes index -1, which ends in the logged error and a null result.
    return DuplicateTabPanel(GetPanelIndexForName(nameOfTabToDuplicate), nameForDuplicate);
}

} // namespace Orvalis::UserInterface::PanelSystem
