/*
 * Fills a scroll area with copies of a template button and keeps at most one of them recorded as
 * selected. Init finds the scroll area and its content object. Each added toggle gets its position
 * in the list bound into its tap listener. A tap first changes the toggle's own state, then
 * reaches OnButtonSelected and SelectButton, which reads that state, updates the selection, turns
 * the others off and raises the event. Selection from code goes through ManuallySelectButton,
 * which sets the toggle's state before taking the same path.
 */
#include "library/ui/ScrollableDynamicContentController.h"

#include "engine/Log.h"
#include "engine/scene/Scene.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "library/ui/ToggleButtonController.h"

namespace Orvalis::UserInterface {

namespace {
constexpr const char* OUT_OF_RANGE = "Button selected index out of range.";
}

void ScrollableDynamicContentController::DescribeFields(Engine::FieldVisitor& fields) {
    fields.Reference("buttonToDuplicate", buttonToDuplicate);
    fields.Field("ClickAlwaysSelectsItem", ClickAlwaysSelectsItem);
    fields.Field("FireSelectionChangedListenerOnReselection", FireSelectionChangedListenerOnReselection);
}

void ScrollableDynamicContentController::Awake() {
    Init();
}

void ScrollableDynamicContentController::Init() {
    if (initialized) {
        return;
    }
    // Set before the checks below, so a failed setup is not tried again. It also keeps a late
    // Awake from clearing toggles that were added before the panel was first shown.
    initialized = true;
    ClickAlwaysSelectsItem = true;
    selectedItemIndex = -1;
    selectedItem = nullptr;
    scrollViewItems.clear();
    if (buttonToDuplicate == nullptr) {
        Engine::Log::Error("Game Object not mapped to buttonToDuplicate in editor.");
        return;
    }
    // The template itself must not show up as an item, so it is hidden here and each copy is
    // switched on after it is made.
    buttonToDuplicate->SetActive(false);
    scrollRect = GetComponent<Engine::ScrollRect>();
    if (scrollRect == nullptr) {
        Engine::Log::Error("ScrollableDynamicContentController: " + Owner().Name() +
                           " is a scroll list on a scene object without a ScrollRect.");
        return;
    }
    // A scroll area without content leaves this null; adding a button then logs an error and
    // returns null, and ScrollIntoView does nothing.
    scrollContainer = scrollRect->content != nullptr ? &scrollRect->content->Owner() : nullptr;
}

ToggleButtonController*
ScrollableDynamicContentController::AddNewButtonToScrollView(const std::string& buttonName) {
    // A list inside a panel that has not been shown yet has had no creation hook.
    Init();
    if (buttonToDuplicate == nullptr || scrollContainer == nullptr) {
        Engine::Log::Error("ScrollableDynamicContentController: " + Owner().Name() +
                           " has no button template or scroll content to add " + buttonName + " to.");
        return nullptr;
    }
    Engine::SceneObject& object = GetScene().Instantiate(*buttonToDuplicate, scrollContainer);
    object.SetActive(true);
    object.SetName(buttonName);
    auto* toggle = object.GetComponent<ToggleButtonController>();
    if (toggle == nullptr) {
        Engine::Log::Error("Adding a button that does not contain a SelectableButtonController script.");
        return nullptr;
    }
    // The toggle has to find its Button before a listener can be set. Init also resets the
    // toggle's click flag and selection, so the list's own setting is applied after it.
    toggle->Init();
    toggle->IdentificationString = buttonName;
    // Copied once per toggle: changing the list's flag later does not reach toggles already added.
    toggle->ClickAlwaysSelects = ClickAlwaysSelectsItem;
    scrollViewItems.push_back(toggle);
    Engine::Log::Debug("Adding button to scrollview: " + buttonName);
    // The bound index is the place just filled: with three toggles present, the fourth is pushed
    // and gets 4 - 1 = 3. It stays right because toggles are only appended, or removed all
    // together by ClearContent.
    toggle->SetButtonClickListener(ToggleButtonController::ClickHandler::Bind(
                                       this, &ScrollableDynamicContentController::OnButtonSelected),
                                   {buttonName, static_cast<int>(scrollViewItems.size()) - 1});
    return toggle;
}

void ScrollableDynamicContentController::OnButtonSelected(ToggleButtonController* sender,
                                                          const ToggleButtonClickEventArgs& args) {
    Engine::Log::Debug("ScrollableDynamicContentController: selected index " +
                       std::to_string(args.ItemIndex));
    if (!IsIndex(args.ItemIndex)) {
        Engine::Log::Error(OUT_OF_RANGE);
        return;
    }
    // A mismatch is only logged; the selection still follows the index, not the sender.
    if (scrollViewItems[static_cast<size_t>(args.ItemIndex)] != sender) {
        Engine::Log::Error("Inconsistency between selected index and sender!");
    }
    SelectButton(args.ItemIndex, true);
}

// Expects the toggle's own state to be set already and only reads it: a toggle that is off clears
// the recorded selection, one that is on becomes the selection.
void ScrollableDynamicContentController::SelectButton(int buttonIndex, bool triggerSelectionChangeEvent) {
    if (!IsIndex(buttonIndex)) {
        Engine::Log::Error(OUT_OF_RANGE);
        return;
    }
    ToggleButtonController* toggle = scrollViewItems[static_cast<size_t>(buttonIndex)];
    // Compared before the fields are overwritten, so tapping the selected toggle again counts as
    // no change unless the tap turned it off.
    bool changed = buttonIndex != selectedItemIndex || toggle != selectedItem;
    selectedItemIndex = buttonIndex;
    selectedItem = toggle;
    if (!toggle->IsSelected()) {
        // The tap turned it off.
        selectedItemIndex = -1;
        selectedItem = nullptr;
        changed = true;
    } else {
        // SetSelected raises no event, so turning the others off cannot lead back into this
        // method.
        for (ToggleButtonController* other : scrollViewItems) {
            if (other != toggle && other->IsSelected()) {
                other->SetSelected(false);
            }
        }
    }
    const bool reselected =
        FireSelectionChangedListenerOnReselection && selectedItem != nullptr && selectedItem->IsSelected();
    if (triggerSelectionChangeEvent && (changed || reselected)) {
        // The identification comes from the toggle acted on, even when nothing is selected any
        // more. If toggle 2 is tapped off, listeners get index -1, a null item and toggle 2's
        // IdentificationString.
        OnSelectionChangedListener.Invoke(
            this, {Owner().Name(), selectedItemIndex, selectedItem, toggle->IdentificationString});
    }
}

void ScrollableDynamicContentController::ManuallySelectButton(int buttonIndex,
                                                              bool triggerSelectionChangeEvent) {
    if (!IsIndex(buttonIndex)) {
        Engine::Log::Error(OUT_OF_RANGE);
        return;
    }
    scrollViewItems[static_cast<size_t>(buttonIndex)]->SetSelected(true);
    SelectButton(buttonIndex, triggerSelectionChangeEvent);
}

ToggleButtonController*
ScrollableDynamicContentController::GetToggleButtonControllerbyName(const std::string& buttonName) const {
    // Matches the scene object's current name, not IdentificationString; with duplicate names the
    // first one added is returned.
    for (ToggleButtonController* toggle : scrollViewItems) {
        if (toggle->Owner().Name() == buttonName) {
            return toggle;
        }
    }
    return nullptr;
}

void ScrollableDynamicContentController::ScrollButtonIntoView(int buttonIndex) {
    if (!IsIndex(buttonIndex)) {
        Engine::Log::Error(OUT_OF_RANGE);
        return;
    }
    ScrollIntoView(scrollViewItems[static_cast<size_t>(buttonIndex)]->Owner());
}

void ScrollableDynamicContentController::ScrollSelectedButtonIntoView() {
    // With nothing selected the index is -1, so this logs the out-of-range error and scrolls
    // nowhere.
    ScrollButtonIntoView(selectedItemIndex);
}

// Only the horizontal position changes: the child is brought to the content's origin.
void ScrollableDynamicContentController::ScrollIntoView(const Engine::SceneObject& child) {
    if (scrollContainer == nullptr) {
        return;
    }
    // The layout writes local positions when it runs; a child placed this frame has not had it yet.
    for (const Engine::SceneObject* object :
         {static_cast<const Engine::SceneObject*>(scrollContainer), &child}) {
        if (auto* rect = object->GetComponent<Engine::RectTransform>()) {
            static_cast<void>(rect->ScreenRect());
        }
    }
    const Engine::Vector3 current = scrollContainer->LocalPosition();
    // Moving the content by the child's negated x puts the child at the origin: a child at x = 300
    // moves the content to x = -300, before the limits are applied.
    scrollContainer->SetLocalPosition({-child.LocalPosition().x, current.y, current.z});
    // A child near the end would leave the row short of the viewport's edge; the scroll area's
    // limits apply at once, as for a drag.
    if (scrollRect != nullptr) {
        scrollRect->Clamp();
    }
}

void ScrollableDynamicContentController::ClearContent() {
    selectedItemIndex = -1;
    selectedItem = nullptr;
    for (ToggleButtonController* toggle : scrollViewItems) {
        // Listeners go first, so a removed toggle cannot report an index into the emptied list.
        // The selection is dropped without raising the event.
        toggle->ClearButtonClickListeners();
        GetScene().Destroy(toggle->Owner());
    }
    scrollViewItems.clear();
}

} // namespace Orvalis::UserInterface
