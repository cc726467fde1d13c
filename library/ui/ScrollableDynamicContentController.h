/*
 * Declares a list of selectable buttons built from a template, whose items are addressed by their
 * zero-based position. The owner adds buttons, listens for selection changes and can select or
 * scroll to an item by index. The list keeps plain pointers to the toggles, which live on scene
 * objects, and those pointers are dropped by ClearContent.
 */
#pragma once

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "library/ui/DynamicContentSelectionChangedEventArgs.h"
#include "library/ui/ToggleButtonClickEventArgs.h"

#include <string>
#include <vector>

namespace Engine {
class ScrollRect;
}

namespace Orvalis::UserInterface {

class ToggleButtonController;

// A scroll area filled at run time with toggles duplicated from a template, at most one of them
// selected; reports selection changes.
class ScrollableDynamicContentController : public Engine::Component {
public:
    using SelectionChangedEvent =
        Engine::Event<DynamicContentSelectionChangedEventArgs, ScrollableDynamicContentController,
                      ScrollableDynamicContentController>;

    Engine::SceneObject* buttonToDuplicate = nullptr;
    // When false, tapping the selected toggle turns it off and leaves nothing selected.
    bool ClickAlwaysSelectsItem = true;
    // Also raises the event when the toggle selected already is selected again.
    bool FireSelectionChangedListenerOnReselection = false;

    SelectionChangedEvent OnSelectionChangedListener;

    void DescribeFields(Engine::FieldVisitor& fields) override;

    // Runs once.
    void Init();
    // The new toggle, or null when the list cannot make one.
    ToggleButtonController* AddNewButtonToScrollView(const std::string& buttonName);
    void OnButtonSelected(ToggleButtonController* sender, const ToggleButtonClickEventArgs& args);
    // Takes over the state the toggle already has; ManuallySelectButton turns the toggle on first.
    void SelectButton(int buttonIndex, bool triggerSelectionChangeEvent);
    void ManuallySelectButton(int buttonIndex, bool triggerSelectionChangeEvent);
    ToggleButtonController* GetToggleButtonControllerbyName(const std::string& buttonName) const;
    void ScrollButtonIntoView(int buttonIndex);
    void ScrollSelectedButtonIntoView();
    void ScrollIntoView(const Engine::SceneObject& child);
    void ClearContent();

    // Pointers taken from here must not be used after ClearContent.
    const std::vector<ToggleButtonController*>& ScrollViewItems() const { return scrollViewItems; }
    int SelectedItemIndex() const { return selectedItemIndex; }
    ToggleButtonController* SelectedItem() const { return selectedItem; }

protected:
    void Awake() override;

private:
    bool IsIndex(int index) const { return index >= 0 && index < static_cast<int>(scrollViewItems.size()); }

    bool initialized = false;
    Engine::ScrollRect* scrollRect = nullptr;
    Engine::SceneObject* scrollContainer = nullptr;
    std::vector<ToggleButtonController*> scrollViewItems;
    // Changes together with selectedItem: -1 goes with null and means that nothing is selected.
    int selectedItemIndex = -1;
    ToggleButtonController* selectedItem = nullptr;
};

} // namespace Orvalis::UserInterface
