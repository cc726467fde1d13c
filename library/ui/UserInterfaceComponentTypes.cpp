/*
 * Pairs each component class of the panel library with the text key under which the registry knows
 * it. Register is one straight run of calls, keeps no state of its own and has to run before a
 * scene file that names one of these components is loaded.
 */
#include "library/ui/UserInterfaceComponentTypes.h"

#include "engine/serialization/ComponentRegistry.h"
#include "library/ui/DisplayMessageManager.h"
#include "library/ui/ListViewContentController.h"
#include "library/ui/MessageBoxPanelController.h"
#include "library/ui/PanelController.h"
#include "library/ui/ScrollEdgeHint.h"
#include "library/ui/ScrollViewPanelController.h"
#include "library/ui/ScrollableDynamicContentController.h"
#include "library/ui/TabViewPanelController.h"
#include "library/ui/TabViewPanelWithListViewContentController.h"
#include "library/ui/ToggleButtonController.h"
#include "library/ui/UserInterfaceManager.h"

namespace Orvalis::UserInterface {

void UserInterfaceComponentTypes::Register() {
    using Engine::ComponentRegistry;
    using namespace PanelSystem;
    // The key is plain text, not derived from the type: renaming a class leaves its key alone,
    // while editing a key cuts off scene files that still use the old one.
    ComponentRegistry::Register<PanelController>("PanelController");
    ComponentRegistry::Register<MessageBoxPanelController>("MessageBoxPanelController");
    ComponentRegistry::Register<TabViewPanelController>("TabViewPanelController");
    ComponentRegistry::Register<TabViewPanelWithListViewContentController>(
        "TabViewPanelWithListViewContentController");
    ComponentRegistry::Register<ScrollViewPanelController>("ScrollViewPanelController");
    ComponentRegistry::Register<ScrollEdgeHint>("ScrollEdgeHint");
    ComponentRegistry::Register<UserInterfaceManager>("UserInterfaceManager");
    ComponentRegistry::Register<DisplayMessageManager>("DisplayMessageManager");
    ComponentRegistry::Register<ListViewContentController>("ListViewContentController");
    ComponentRegistry::Register<ToggleButtonController>("ToggleButtonController");
    // A new component class needs its own line here.
    ComponentRegistry::Register<ScrollableDynamicContentController>("ScrollableDynamicContentController");
}

} // namespace Orvalis::UserInterface
