#pragma once

#include "library/ui/DynamicContentSelectionChangedEventArgs.h"
#include "library/ui/TabViewPanelController.h"

#include <map>
#include <optional>
#include <string>

namespace Engine {
struct RaycastHit2D;
}

namespace Orvalis::Customization {
class CustomObjectPreferences;
class CustomizationManager;
} // namespace Orvalis::Customization

namespace Orvalis::Persistence {
class GameCurrencyPreferences;
class PreferencesManager;
} // namespace Orvalis::Persistence

namespace Orvalis::UserInterface {
class ScrollableDynamicContentController;
}

namespace Zintra {

// The customization screen's panel: one tab per custom object of the catalog, each a scrolling row
// of toggles, one per choice; a press puts the choice on the Quib and records it (saving is the
// back button's business). Touching a part of the Quib opens its tab. Also shows the points balance.
// The tabs are built once, on the first entry; the template's page 0 is the model of every tab.
class QuibCustomTabViewPanelController : public Orvalis::UserInterface::PanelSystem::TabViewPanelController {
public:
    static constexpr const char* TITLE_SUFFIX = " Customization";

    // Which modifiable text label shows the balance, and the placeholder in its text.
    int IndexValueForPointsText = 1;
    std::string StringKeyForPointsReplacement;
    // The row has no layout of its own: toggles are placed side by side, this far apart, after a
    // margin of the same size (canvas units).
    float ToggleSpacing = 24.0f;

    void DescribeFields(Engine::FieldVisitor& fields) override;

    void InitializeWithContent(Orvalis::Customization::CustomizationManager& manager,
                               Orvalis::Persistence::PreferencesManager& prefs);
    void OnSelectionChanged(Orvalis::UserInterface::ScrollableDynamicContentController* sender,
                            const Orvalis::UserInterface::DynamicContentSelectionChangedEventArgs& args);
    void ToggleTabBasedOnRaycastSelection(const Engine::RaycastHit2D& raycastHit);
    void SetQuibPointsText();

    [[nodiscard]] bool IsInitializedWithContent() const { return isIntializedWithContent; }
    // The row of toggles of a tab, by custom object name; null when there is none.
    [[nodiscard]] Orvalis::UserInterface::ScrollableDynamicContentController*
    ContentFor(const std::string& customObjectName) const;

protected:
    void OnShowingTabPanel(Engine::SceneObject& panel) override;

private:
    void BuildTabs();
    // False when the set-up has to end here (logged).
    bool FillTab(const std::string& customObjectName);
    void PlaceInRow(Engine::SceneObject& toggle, int index, int count) const;

    bool isIntializedWithContent = false;
    Orvalis::Customization::CustomizationManager* customizationManager = nullptr;
    Orvalis::Persistence::PreferencesManager* preferencesManager = nullptr;
    Orvalis::Customization::CustomObjectPreferences* customPrefs = nullptr;
    Orvalis::Persistence::GameCurrencyPreferences* currencyPrefs = nullptr;
    std::optional<std::string> quibPointsText;
    std::map<std::string, Orvalis::UserInterface::ScrollableDynamicContentController*> sdccDictionary;
};

} // namespace Zintra
