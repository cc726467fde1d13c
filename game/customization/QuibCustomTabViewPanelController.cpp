/*
 * Builds one tab page per custom object and links its toggles to the saved choice and to the Quib.
 * InitializeWithContent has to come first: it keeps the managers, builds the tabs once and
 * refreshes the balance on each call. Later a toggle press reaches OnSelectionChanged, which finds
 * the choice by tab name and index, records it and applies it. The custom object's name ties
 * everything together, as page name, key of sdccDictionary and key of the saved selection.
 */
#include "game/customization/QuibCustomTabViewPanelController.h"

#include "engine/Log.h"
#include "engine/camera/RaycastHit2D.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "library/customization/CustomObjectPreferences.h"
#include "library/customization/CustomizationManager.h"
#include "library/persistence/PreferencesManager.h"
#include "library/ui/ScrollableDynamicContentController.h"
#include "library/ui/ToggleButtonController.h"

namespace Zintra {

using Orvalis::Customization::CustomObject;
using Orvalis::Customization::CustomObjectDetailsCollection;
using Orvalis::Customization::CustomObjectPreferences;
using Orvalis::UserInterface::DynamicContentSelectionChangedEventArgs;
using Orvalis::UserInterface::ScrollableDynamicContentController;
using Orvalis::UserInterface::ToggleButtonController;

namespace {
constexpr const char* NO_MANAGER = "Customization manager not passed during initialization.";
}

void QuibCustomTabViewPanelController::DescribeFields(Engine::FieldVisitor& fields) {
    DescribeTabViewFields(fields);
    fields.Field("IndexValueForPointsText", IndexValueForPointsText);
    fields.Field("StringKeyForPointsReplacement", StringKeyForPointsReplacement);
    fields.Field("ToggleSpacing", ToggleSpacing);
}

void QuibCustomTabViewPanelController::InitializeWithContent(
    Orvalis::Customization::CustomizationManager& manager, Orvalis::Persistence::PreferencesManager& prefs) {
    // The first manager and preferences passed in are kept, and later calls do not replace them.
    // Both are held as plain pointers, so they have to outlive the panel's use of them.
    if (customizationManager == nullptr) {
        customizationManager = &manager;
    }
    if (preferencesManager == nullptr) {
        preferencesManager = &prefs;
    }
    if (customPrefs == nullptr) {
        // Stays null when the preferences are of another type. The tabs still work then, but no
        // choice is restored or recorded.
        customPrefs = dynamic_cast<CustomObjectPreferences*>(preferencesManager->CustomObjectPreferences());
    }
    if (currencyPrefs == nullptr) {
        currencyPrefs = &preferencesManager->gameCurrencyPreferences;
    }
    if (!isIntializedWithContent) {
        BuildTabs();
    }
    // Outside the build-once branch, so that every entry shows the current balance.
    SetQuibPointsText();
}

void QuibCustomTabViewPanelController::BuildTabs() {
    // Set before the work, so a build that stops halfway is not repeated on the next entry, which
    // would duplicate the pages again.
    isIntializedWithContent = true;
    sdccDictionary.clear();
    std::vector<std::string> names;
    for (const auto& customObject : customizationManager->CustomGroupDict()) {
        names.push_back(customObject->Name);
    }
    for (size_t i = 0; i < names.size(); ++i) {
        // The template page becomes the first tab and the others are copies of it: three custom
        // objects mean one rename and two duplicates.
        if (i == 0) {
            RenameTabPanel(0, names[i]);
        } else {
            DuplicateTabPanel(0, names[i]);
        }
    }
    // A separate loop on purpose: page 0 must still be empty while it is being copied, or its
    // toggles would turn up in the other tabs.
    for (const std::string& name : names) {
        if (!FillTab(name)) {
            return;
        }
    }
    // Keeps the label's text while it still holds the placeholder, since SetQuibPointsText
    // overwrites the label. With an index out of range nothing is kept and the balance is not
    // shown.
    if (!quibPointsText && IndexValueForPointsText >= 0 &&
        static_cast<size_t>(IndexValueForPointsText) < TextLabelList().size()) {
        if (const Engine::Text* label = TextLabelList()[static_cast<size_t>(IndexValueForPointsText)]) {
            quibPointsText = label->GetText();
        }
    }
    // The panel was closed when it was registered; the screen entry shows it next, so closing it
    // again here would only start a fade that outlasts that show.
    if (TabPanelCount() > 0) {
        ShowTabPanel(0);
    }
}

bool QuibCustomTabViewPanelController::FillTab(const std::string& customObjectName) {
    Engine::SceneObject* page = GetTabPanel(customObjectName);
    auto* content = page != nullptr ? page->GetComponent<ScrollableDynamicContentController>() : nullptr;
    if (content == nullptr) {
        Engine::Log::Error(
            "Custom tab panel must have a ScrollableDynamicContentController script attached.");
        return false;
    }
    content->Init();
    content->OnSelectionChangedListener.Add(
        ScrollableDynamicContentController::SelectionChangedEvent::Handler::Bind(
            this, &QuibCustomTabViewPanelController::OnSelectionChanged));
    // With a duplicate name emplace keeps the first entry, and the set-up carries on after the
    // warning.
    if (!sdccDictionary.emplace(customObjectName, content).second) {
        Engine::Log::Warning("QuibCustomTabViewPanelController: Duplicate Custom Group already added to the "
                             "dictionary.   Names should be unique!");
    }
    const CustomObject* customObject = customizationManager->GetCustomObject(customObjectName);
    if (customObject == nullptr) {
        Engine::Log::Error(
            "Unabled to get CustomObjectGroup from dictionary, should be there. There must be a bug.");
        return false;
    }
    const auto& choices = customObject->CODetailsCollectionList;
    for (size_t i = 0; i < choices.size(); ++i) {
        const CustomObjectDetailsCollection& choice = choices[i];
        ToggleButtonController* toggle = content->AddNewButtonToScrollView(choice.FullName());
        if (toggle == nullptr) {
            continue;
        }
        // Uses the position in the catalog and the full count, so a toggle that could not be
        // created leaves its place empty and the others stay put.
        PlaceInRow(toggle->Owner(), static_cast<int>(i), static_cast<int>(choices.size()));
        if (choice.UISprite) {
            toggle->SetContentSprite(*choice.UISprite);
        } else {
            toggle->SetContentSprite("");
            Engine::Log::Warning("QuibCustomTabViewPanelController:  UISprite is null for "
                                 "CustomObjectDetailsCollection: " +
                                 choice.FullName());
        }
        toggle->SetDescriptiveText(choice.DisplayCollectionDescription());
        toggle->SetSecondarySpriteAndLabelVisible(false);
        // Points into the catalog's own list, so it holds only as long as that list is not rebuilt
        // or resized.
        toggle->MappedObject = &choice;
    }
    if (customPrefs != nullptr) {
        if (const auto* selection = customPrefs->GetCustomObjectSelection(customObjectName)) {
            // The preferences store the choice by name, so it is turned into an index here. A
            // negative index means the catalog does not know the saved name, and no toggle is
            // selected.
            const int index = customObject->GetIndexForCustomObjectDetailsCollection(
                selection->CustomObjectDetailsCollectionName);
            if (index >= 0) {
                content->ManuallySelectButton(index, false);
            }
        }
    }
    return true;
}

// Places one toggle and sizes the whole row. With width 100, spacing 24 and three toggles, they
// start at 24, 148 and 272, and the row is 24 + 3 × 124 = 396 wide, which leaves the same margin
// of 24 after the last one.
void QuibCustomTabViewPanelController::PlaceInRow(Engine::SceneObject& toggle, int index, int count) const {
    auto* rect = toggle.GetComponent<Engine::RectTransform>();
    auto* row = toggle.Parent() != nullptr ? toggle.Parent()->GetComponent<Engine::RectTransform>() : nullptr;
    if (rect == nullptr || row == nullptr) {
        return;
    }
    const float width = rect->SizeDelta().x;
    // Anchor and pivot at the left middle make the x below the distance between the left edges of
    // row and toggle, so resizing the row does not shift toggles already placed.
    rect->anchorMin = rect->anchorMax = {0.0f, 0.5f};
    rect->pivot = {0.0f, 0.5f};
    rect->SetAnchoredPosition({ToggleSpacing + static_cast<float>(index) * (width + ToggleSpacing), 0.0f});
    row->SetSizeDelta(
        {ToggleSpacing + static_cast<float>(count) * (width + ToggleSpacing), row->SizeDelta().y});
}

ScrollableDynamicContentController*
QuibCustomTabViewPanelController::ContentFor(const std::string& customObjectName) const {
    const auto found = sdccDictionary.find(customObjectName);
    return found != sdccDictionary.end() ? found->second : nullptr;
}

void QuibCustomTabViewPanelController::OnSelectionChanged(
    ScrollableDynamicContentController* /*sender*/, const DynamicContentSelectionChangedEventArgs& args) {
    if (customizationManager == nullptr) {
        Engine::Log::Error(NO_MANAGER);
        return;
    }
    // The event's parent name serves as the custom object's name and so has to match the catalog.
    // If no choice is found, nothing is recorded or applied.
    const CustomObjectDetailsCollection* choice =
        customizationManager->GetCustomObjectDetailsCollectionForIndex(args.ParentGameObjectName,
                                                                       args.SelectedIndex);
    if (choice == nullptr) {
        return;
    }
    if (customPrefs != nullptr) {
        // Recorded by name while the manager below takes the index, so the record still fits when
        // the catalog's order changes.
        customPrefs->UpdateCustomObjectPreferences(args.ParentGameObjectName, choice->CollectionName);
    }
    customizationManager->SetActiveCustomObjectDetailsCollection(args.ParentGameObjectName,
                                                                 args.SelectedIndex);
}

void QuibCustomTabViewPanelController::OnShowingTabPanel(Engine::SceneObject& panel) {
    TabViewPanelController::OnShowingTabPanel(panel);
    if (customizationManager == nullptr) {
        Engine::Log::Error(NO_MANAGER);
        return;
    }
    // The page carries the custom object's name, given to it in BuildTabs.
    const CustomObject* customObject = customizationManager->GetCustomObject(panel.Name());
    if (customObject == nullptr) {
        Engine::Log::Error("Unexpected null CustomObject on showing tab panel.");
        return;
    }
    ModifyTextLabelUI(0, customObject->DisplayName() + TITLE_SUFFIX);
    // A negative index means nothing is selected, so there is no toggle to scroll to.
    if (ScrollableDynamicContentController* content = ContentFor(panel.Name());
        content != nullptr && content->SelectedItemIndex() >= 0) {
        content->ScrollSelectedButtonIntoView();
    }
}

void QuibCustomTabViewPanelController::ToggleTabBasedOnRaycastSelection(
    const Engine::RaycastHit2D& raycastHit) {
    // The touched object's parent must bear the tab's name, so an object without a parent cannot
    // choose a tab.
    if (!raycastHit || raycastHit.object == nullptr || raycastHit.object->Parent() == nullptr) {
        return;
    }
    ShowTabPanel(raycastHit.object->Parent()->Name());
}

void QuibCustomTabViewPanelController::SetQuibPointsText() {
    if (!quibPointsText) {
        return;
    }
    // An empty key would be found at every position, and the loop below would insert the balance
    // without end.
    if (StringKeyForPointsReplacement.empty()) {
        Engine::Log::Error("String key not set - cannot display Quib Points correctly in UI.");
        return;
    }
    const std::string balance = std::to_string(currencyPrefs != nullptr ? currencyPrefs->Coins() : 0);
    // Works on a copy, so the stored text keeps its placeholder for the next refresh.
    std::string text = *quibPointsText;
    for (size_t at = text.find(StringKeyForPointsReplacement); at != std::string::npos;
         at = text.find(StringKeyForPointsReplacement, at + balance.size())) {
        text.replace(at, StringKeyForPointsReplacement.size(), balance);
    }
    ModifyTextLabelUI(IndexValueForPointsText, text);
}

} // namespace Zintra
