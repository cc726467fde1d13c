/*
 * Lends panels out and takes them back. Awake fixes the screen ids and registers the child panels,
 * each of which is closed and put in the idle pool of its name. GetPanelInstance moves an idle
 * panel, or a fresh clone when none is idle, onto the in-use stack. From then on panels report
 * through events: closing moves the modal backdrop, releasing takes the panel off the stack and
 * back into its pool. A closed panel therefore stays on the stack until it is released, and code
 * that wants visible panels must test for that.
 */
#include "library/ui/UserInterfaceManager.h"

#include "engine/Log.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Image.h"
#include "library/ui/DisplayMessageManager.h"
#include "library/ui/MessageBoxPanelController.h"
#include "library/ui/PanelController.h"
#include "library/ui/ScreenResolutionType.h"

#include <algorithm>
#include <stdexcept>
#include <typeinfo>
#include <utility>

namespace Orvalis::UserInterface::PanelSystem {

namespace {
bool Contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}
} // namespace

// Shared by the whole process: set by Awake or by a search in Instance, cleared by the destructor
// of the manager it points to.
UserInterfaceManager* UserInterfaceManager::instance = nullptr;

UserInterfaceManager::~UserInterfaceManager() {
    // Another manager may have taken the slot since, and its pointer must survive this one's
    // destruction.
    if (instance == this) {
        instance = nullptr;
    }
}

UserInterfaceManager& UserInterfaceManager::Instance(Engine::Scene& scene) {
    // A manager cached for a different scene counts as a miss, so the pointer follows the scene
    // last asked for. A failed search leaves it null and the next call searches again.
    if (instance == nullptr || &instance->GetScene() != &scene) {
        instance = scene.FindObjectOfType<UserInterfaceManager>();
        if (instance == nullptr) {
            Engine::Log::Error("UserInterfaceManager: a UserInterfaceManager must exist in the scene.");
            throw std::runtime_error("UserInterfaceManager instance does not exist.");
        }
    }
    return *instance;
}

void UserInterfaceManager::DescribeFields(Engine::FieldVisitor& fields) {
    fields.Reference("modalPanel", modalPanel);
}

void UserInterfaceManager::Init() {
    registeredPanels.clear();
    availablePanelPool.clear();
    inUsePanelStack.clear();
    displayMessageManager = &DisplayMessageManager::Instance(GetScene());
}

void UserInterfaceManager::Awake() {
    instance = this;
    Init();
    // The backdrop is required: later methods use modalPanel without a null check, so start-up
    // stops here when it is missing.
    if (modalPanel == nullptr) {
        constexpr const char* message =
            "Modal panel not specified in UserInterfaceManager. Define in the editor!";
        Engine::Log::Error(message);
        throw std::runtime_error(message);
    }
    modalPanel->SetActive(false);
    // Has to come before the panels are registered, because ChooseResolutionVariants compares
    // child names with the ids set here.
    ChooseScreenResolution();
    // Set before the loop, since RegisterPanel turns every panel away while this is false.
    isInitialized = true;
    // Collected first: registering a panel moves it among its siblings.
    for (PanelController* panel : Owner().GetComponentsInChildren<PanelController>(true)) {
        RegisterPanel(*panel);
    }
}

void UserInterfaceManager::ChooseScreenResolution() {
    const auto width = static_cast<float>(Input().ScreenWidth());
    const auto height = static_cast<float>(Input().ScreenHeight());
    // Kept as height over width in both orientations, while the local aspect below is the long
    // side over the short one and so at least 1. A 1920 x 1080 screen stores 0.5625 but is classed
    // by 1.78, which gives LANDSCAPE_HD; 1536 x 2048 is classed by 1.33 and gives
    // PORTRAIT_IPAD2_MINI. A square screen counts as landscape.
    screenAspectRatio = height / width;
    const bool portrait = screenAspectRatio > 1.0f;
    const float aspect = portrait ? screenAspectRatio : width / height;
    screenOrientationId = portrait ? ScreenResolutionType::SCREEN_ORIENTATION_PORTRAIT
                                   : ScreenResolutionType::SCREEN_ORIENTATION_LANDSCAPE;
    screenResolutionTypeIdDefault =
        portrait ? ScreenResolutionType::PORTRAIT_DEFAULT : ScreenResolutionType::LANDSCAPE_DEFAULT;
    // 1.9 as a double: a ratio equal to the float nearest 1.9 counts as below it.
    if (aspect < 1.5f) {
        screenResolutionTypeId =
            portrait ? ScreenResolutionType::PORTRAIT_IPAD2_MINI : ScreenResolutionType::LANDSCAPE_IPAD2_MINI;
    } else if (static_cast<double>(aspect) < 1.9) {
        screenResolutionTypeId =
            portrait ? ScreenResolutionType::PORTRAIT_HD : ScreenResolutionType::LANDSCAPE_HD;
    } else {
        screenResolutionTypeId =
            portrait ? ScreenResolutionType::PORTRAIT_IPHONEX : ScreenResolutionType::LANDSCAPE_IPHONEX;
    }
}

void UserInterfaceManager::TakeUiInput() {
    if (!Input().GetKeyDown(Engine::KeyCode::Back)) {
        return;
    }
    // Closed panels stay in use, and in the stack, until released: the key goes past them to the
    // topmost panel on screen, or a closed dialog would leave the menu under it deaf to it.
    const auto onScreen =
        std::find_if(inUsePanelStack.rbegin(), inUsePanelStack.rend(), [](PanelController* panel) {
            return panel->Owner().ActiveInHierarchy() && !panel->IsClosing();
        });
    // With no panel on screen the key is neither consumed nor recorded as handled.
    if (onScreen == inUsePanelStack.rend()) {
        return;
    }
    // Only a press of a mapped button uses the key up; a panel without a mapping leaves it to the game.
    if ((*onScreen)->TriggerBackButtonPressed()) {
        Input().ConsumeKeyForUi(Engine::KeyCode::Back);
    }
    // Recorded whether or not the panel had a mapped button; WasBackButtonHandledThisFrame
    // compares this number with the current frame, so the answer lapses by itself on the next one.
    lastFrameBackButtonHandled = Time().FrameCount();
}

bool UserInterfaceManager::WasBackButtonHandledThisFrame() const {
    return lastFrameBackButtonHandled == Time().FrameCount();
}

void UserInterfaceManager::RegisterPanel(PanelController& panel) {
    if (!isInitialized) {
        Engine::Log::Error("UserInterfaceManager.RegisterPanel: registration came before the manager was "
                           "initialized.  Panel: " +
                           panel.Owner().Name());
        return;
    }
    panel.Init();
    // Makes a repeated call harmless: a second pass would add the listeners and the pool entry
    // again.
    if (panel.IsRegistered()) {
        Engine::Log::Warning(
            "UserInterfaceManager.RegisterPanel: Registering a panel that is already registered.   "
            "Doing nothing.  Panel: " +
            panel.PanelName());
        return;
    }
    ChooseResolutionVariants(panel);
    // emplace leaves an existing entry alone, so GetRegisteredPanelFromName goes on returning the
    // first panel of that name.
    if (!registeredPanels.emplace(panel.PanelName(), &panel).second) {
        Engine::Log::Error("UserInterfaceManager.RegisterPanel: a panel named " + panel.PanelName() +
                           " is already registered; keeping the first.");
    }
    SetUIManagerListenersForPanelController(&panel);
    panel.ClosePanel(true);
    // The registered panel itself, not a copy, becomes an idle instance of its name, so the first
    // request can be met without cloning.
    AddPanelToPoolDictionary(availablePanelPool, panel);
    panel.SetIsRegistered(true);
}

// Exactly one child of each variant group ends active: the one made for this screen, else the
// default of its orientation, else one of the right orientation, else the first.
void UserInterfaceManager::ChooseResolutionVariants(PanelController& panel) {
    const std::string keyword = ScreenResolutionType::MULTIPLE_RESOLUTION_KEYWORD_IDENTIFIER;
    // A vector rather than a map, so that groups and their children stay in child order.
    std::vector<std::pair<std::string, std::vector<Engine::SceneObject*>>> groups;
    for (Engine::SceneObject& child : panel.Owner().Children()) {
        const size_t at = child.Name().find(keyword);
        if (at == std::string::npos) {
            continue;
        }
        // The text before the keyword names the group. If the keyword were "_X_", the children
        // "Title_X_a" and "Title_X_b" would both land in group "Title", and a child called
        // "Footer" would be skipped above and keep its active state.
        const std::string key = child.Name().substr(0, at);
        auto group =
            std::find_if(groups.begin(), groups.end(), [&key](const auto& g) { return g.first == key; });
        if (group == groups.end()) {
            groups.emplace_back(key, std::vector<Engine::SceneObject*>{});
            group = groups.end() - 1;
        }
        group->second.push_back(&child);
    }
    for (const auto& [key, children] : groups) {
        Engine::SceneObject* chosen = nullptr;
        bool foundExact = false;
        for (Engine::SceneObject* child : children) {
            child->SetActive(false);
            if (chosen == nullptr) {
                chosen = child;
            } else if (!foundExact) {
                if (Contains(child->Name(), screenResolutionTypeId)) {
                    chosen = child;
                    foundExact = true;
                } else if (Contains(child->Name(), screenResolutionTypeIdDefault)) {
                    chosen = child;
                } else if (!Contains(chosen->Name(), screenOrientationId) &&
                           Contains(child->Name(), screenOrientationId)) {
                    chosen = child;
                }
            }
        }
        // Never null: a group is created only when there is a child to put in it.
        chosen->SetActive(true);
    }
}

PanelController* UserInterfaceManager::GetPanelInstance(const std::string& panelName) {
    // The pool entry can exist and be empty, when all instances of that name are lent out, so both
    // conditions are needed before front().
    if (auto pooled = availablePanelPool.find(panelName);
        pooled != availablePanelPool.end() && !pooled->second.empty()) {
        PanelController* panel = pooled->second.front();
        // Taken from the front while released panels join at the back, so the panel idle for
        // longest is reused first.
        pooled->second.erase(pooled->second.begin());
        panel->SetIsInUse(true);
        inUsePanelStack.push_back(panel);
        return panel;
    }
    PanelController* registered = GetRegisteredPanelFromName(panelName);
    if (registered == nullptr) {
        Engine::Log::Error("UserInterfaceManager: no panel is registered under the name " + panelName);
        return nullptr;
    }
    // No idle instance is left, so the registered panel is cloned. The clone is not entered in
    // registeredPanels, but it joins the pool of its name once released: with one idle panel,
    // three requests in a row give that panel and two clones, and after three releases the pool
    // holds all three.
    PanelController& duplicate = GetScene().Instantiate(*registered);
    duplicate.Init();
    // A clone does not pass through RegisterPanel, so its listeners are attached here; without
    // them its release would never bring it back to the pool.
    SetUIManagerListenersForPanelController(&duplicate);
    duplicate.ClosePanel(true);
    duplicate.SetIsInUse(true);
    inUsePanelStack.push_back(&duplicate);
    return &duplicate;
}

PanelController* UserInterfaceManager::GetPanelInstance(Engine::SceneObject& panelTemplate) {
    auto* panel = panelTemplate.GetComponent<PanelController>();
    if (panel == nullptr) {
        Engine::Log::Error("UserInterfaceManager: " + panelTemplate.Name() +
                           " has no PanelController component.");
        return nullptr;
    }
    panel->Init();
    // When the name is already known the template is only marked as registered and is not pooled.
    // The caller must use the returned panel, which may be a different object from the one passed
    // in.
    if (GetRegisteredPanelFromName(panel->PanelName()) != nullptr) {
        panel->SetIsRegistered(true);
    } else {
        RegisterPanel(*panel);
    }
    return GetPanelInstance(panel->PanelName());
}

PanelController* UserInterfaceManager::GetRegisteredPanelFromName(const std::string& panelName) const {
    auto found = registeredPanels.find(panelName);
    return found != registeredPanels.end() ? found->second : nullptr;
}

// Takes one particular panel out of its pool, where GetPanelInstance takes whichever is next.
// Returns false and changes nothing when the panel is not idle, for instance because it is already
// in use.
bool UserInterfaceManager::MovePanelFromAvailableToInUse(PanelController& panel) {
    auto pooled = availablePanelPool.find(panel.PanelName());
    if (pooled == availablePanelPool.end()) {
        return false;
    }
    auto found = std::find(pooled->second.begin(), pooled->second.end(), &panel);
    if (found == pooled->second.end()) {
        return false;
    }
    pooled->second.erase(found);
    panel.SetIsInUse(true);
    inUsePanelStack.push_back(&panel);
    return true;
}

void UserInterfaceManager::MovePanelToTopOfInUseStack(PanelController& panel) {
    auto found = std::find(inUsePanelStack.begin(), inUsePanelStack.end(), &panel);
    if (found != inUsePanelStack.end()) {
        // Shifts the panels above it down by one and keeps their order: moving B in [A, B, C, D]
        // gives [A, C, D, B]. Only the stack changes here, not the drawing order.
        std::rotate(found, found + 1, inUsePanelStack.end());
    }
}

void UserInterfaceManager::BringModalPanelToFront() {
    // Puts the backdrop in front of its siblings, so a panel that should stay usable has to be
    // brought forward after this call.
    modalPanel->SetAsLastSibling();
    modalPanel->SetActive(true);
}

void UserInterfaceManager::SetModalPanelColor(Engine::Color col) {
    if (auto* image = modalPanel->GetComponent<Engine::Image>()) {
        image->SetColor(col);
    }
}

void UserInterfaceManager::ShowModalPanelBehind(PanelController& panel) {
    modalPanel->SetActive(true);
    // The order matters: the backdrop goes in front of everything first, then the panel goes in
    // front of the backdrop. Swapped, the backdrop would cover its own panel.
    modalPanel->SetAsLastSibling();
    panel.BringToFront();
    SetModalPanelColor(panel.ModalBackgroundColor);
}

void UserInterfaceManager::PositionModalPanelAtCorrectIndex() {
    auto isActiveModal = [](const PanelController* panel) {
        // A modal panel that is closed but not yet released is inactive, and must not hold the
        // backdrop up.
        return panel->IsModal() && panel->Owner().ActiveInHierarchy();
    };
    // Panels above the topmost active modal one, topmost first.
    std::vector<PanelController*> lifted;
    // Example: in [A, B, C] with only A modal and active, C and B are lifted off, the backdrop
    // goes behind A, then B and C are raised again in that order, which leaves the stack as it
    // was. With no active modal panel the whole stack is lifted and put back without raising
    // anything, and the backdrop is hidden.
    while (!inUsePanelStack.empty() && !isActiveModal(inUsePanelStack.back())) {
        lifted.push_back(inUsePanelStack.back());
        inUsePanelStack.pop_back();
    }
    const bool found = !inUsePanelStack.empty();
    if (found) {
        ShowModalPanelBehind(*inUsePanelStack.back());
    } else {
        modalPanel->SetActive(false);
    }
    // Put back lowest first; in front of the backdrop when there is one to stay in front of.
    for (auto panel = lifted.rbegin(); panel != lifted.rend(); ++panel) {
        // Pushed before it is raised, so the panel is back in the stack while BringToFront runs.
        inUsePanelStack.push_back(*panel);
        if (found) {
            (*panel)->BringToFront();
        }
    }
}

// RegisterPanel calls this for a new panel and GetPanelInstance for a clone. The handlers are
// bound to this manager and are the route by which closing, release, focus and clicks reach it.
void UserInterfaceManager::SetUIManagerListenersForPanelController(PanelController* panel) {
    if (panel == nullptr) {
        constexpr const char* message =
            "UserInterfaceManager:  Panel is null, error setting up UIManager listeners.";
        Engine::Log::Error(message);
        throw std::runtime_error(message);
    }
    panel->PanelClosedEvent.Add(
        PanelController::PanelEvent::Handler::Bind(this, &UserInterfaceManager::PanelClosedEventHandler));
    panel->PanelReleasedEvent.Add(
        PanelController::PanelEvent::Handler::Bind(this, &UserInterfaceManager::PanelReleasedEventHandler));
    panel->PanelButtonClickedEvent.Add(
        ButtonClickedEvent::Handler::Bind(this, &UserInterfaceManager::PanelButtonClickedEventHandler));
    panel->PanelInFocusEvent.Add(
        PanelController::PanelEvent::Handler::Bind(this, &UserInterfaceManager::PanelInFocusEventHandler));
}

void UserInterfaceManager::AddPanelToPoolDictionary(
    std::map<std::string, std::vector<PanelController*>>& pool, PanelController& regPanel) {
    pool[regPanel.PanelName()].push_back(&regPanel);
}

void UserInterfaceManager::PanelButtonClickedEventHandler(Engine::Button* sender,
                                                          const PanelButtonClickEventArgs& args) {
    Engine::Log::Debug("UserInterfaceManager PanelButtonClickedEventHandler, button: " +
                       args.buttonName.value_or(""));
    // Passes on the clicks of all connected panels with sender and arguments unchanged, so a
    // listener can subscribe once here instead of to each panel.
    OnRegisteredPanelButtonClick.Invoke(sender, args);
}

void UserInterfaceManager::PanelInFocusEventHandler(PanelController* panel, const PanelEventArgs&) {
    // A focused panel may have come to the front over the message lines, so they are raised again
    // unless the panel asks to stay above them.
    if (!panel->PlaceOnTopOfMessageText() && displayMessageManager != nullptr) {
        displayMessageManager->BringAllMessagesToForeground();
    }
}

void UserInterfaceManager::PanelReleasedEventHandler(PanelController* panel, const PanelEventArgs&) {
    auto found = std::find(inUsePanelStack.begin(), inUsePanelStack.end(), panel);
    if (found != inUsePanelStack.end()) {
        inUsePanelStack.erase(found);
    } else {
        // Not being on the stack is only logged; the panel is still marked idle and pooled below.
        Engine::Log::Info("Unabled to find panel to remove from InUsePanelStack.");
    }
    panel->SetIsInUse(false);
    // A panel released twice must not sit in its pool twice, or it would be handed out twice.
    const auto& pooled = availablePanelPool[panel->PanelName()];
    if (std::find(pooled.begin(), pooled.end(), panel) == pooled.end()) {
        AddPanelToPoolDictionary(availablePanelPool, *panel);
    }
    // Runs after the panel has left the stack, so a released modal panel can no longer be picked
    // as the one to put the backdrop behind.
    PositionModalPanelAtCorrectIndex();
}

bool UserInterfaceManager::IsMessageBox(const PanelController& panel) const {
    // Compares exact type and panel name instead of the address, so a clone of the message box
    // with the same name is recognised too. A class derived from MessageBoxPanelController does
    // not match.
    return messageBoxPanelController != nullptr && typeid(panel) == typeid(MessageBoxPanelController) &&
           panel.PanelName() == messageBoxPanelController->PanelName();
}

void UserInterfaceManager::PanelClosedEventHandler(PanelController* panel, const PanelEventArgs&) {
    // The closed panel is still on the stack at this point; it is passed over because it is no
    // longer active, not because it is gone.
    PositionModalPanelAtCorrectIndex();
    if (IsMessageBox(*panel)) {
        Engine::Log::Info("Closing panel is a message box, releasing the panel.");
        // Other panels wait for their user to release them; a message box is released as soon as
        // it closes.
        panel->ReleasePanel();
    }
}

void UserInterfaceManager::ForgetDestroyedPanel(PanelController& panel) {
    // Only the stored manager, and only pointer comparisons: the panel is being freed.
    if (instance == nullptr) {
        return;
    }
    std::erase_if(instance->registeredPanels, [&panel](const auto& entry) { return entry.second == &panel; });
    // Goes through every pool, because looking up the right one would mean asking the dying panel
    // for its name.
    for (auto& [name, pooled] : instance->availablePanelPool) {
        std::erase(pooled, &panel);
    }
    std::erase(instance->inUsePanelStack, &panel);
    if (instance->messageBoxPanelController == &panel) {
        // From here MessageBoxPanelAvailable returns false and ShowMessageBox throws until another
        // panel is set.
        instance->messageBoxPanelController = nullptr;
    }
}

void UserInterfaceManager::SetPanelAsMessageBox(Engine::SceneObject& panel) {
    auto* controller = panel.GetComponent<PanelController>();
    if (controller == nullptr) {
        Engine::Log::Error("UserInterfaceManager: Panel does not have a PanelController attached.");
        return;
    }
    // A panel under the manager was registered at start-up; registering it again would only warn.
    if (!controller->IsRegistered()) {
        RegisterPanel(*controller);
    }
    // The exact type test is what makes the static_cast below valid. A panel of another type stays
    // registered as an ordinary panel, and the message box set earlier, if any, is kept.
    if (typeid(*controller) != typeid(MessageBoxPanelController)) {
        Engine::Log::Error("MessageBoxPanelController script is not attached to this panel in the editor!");
        return;
    }
    messageBoxPanelController = static_cast<MessageBoxPanelController*>(controller);
}

bool UserInterfaceManager::IsMessageBoxShowing(const std::string& MessageBoxName) const {
    // Looks at the name given to ShowMessageBox, not the panel name, and at use, not visibility: a
    // box counts from the moment it is lent out under that name until it is released.
    return std::any_of(
        inUsePanelStack.begin(), inUsePanelStack.end(), [&MessageBoxName](PanelController* panel) {
            return typeid(*panel) == typeid(MessageBoxPanelController) &&
                   static_cast<MessageBoxPanelController*>(panel)->MessageBoxName() == MessageBoxName;
        });
}

MessageBoxPanelController&
UserInterfaceManager::ShowMessageBox(const std::string& MessageBoxName, const std::string& titleString,
                                     const std::string& messageString, const std::string& buttonString,
                                     const std::string& messageBoxImage, bool hideImage) {
    constexpr const char* notSet = "UserInterfaceManager: MessageBox panel not set.";
    // Goes through the pool, so a second box asked for while the first is open gets an instance of
    // its own and both can be up at once.
    PanelController* panel =
        messageBoxPanelController != nullptr ? GetPanelInstance(messageBoxPanelController->Owner()) : nullptr;
    // A null panel stays null through dynamic_cast, so a message box never set and an instance not
    // obtained both end in the throw below.
    auto* box = dynamic_cast<MessageBoxPanelController*>(panel);
    if (box == nullptr) {
        throw std::runtime_error(notSet);
    }
    box->DisableNullObjects();
    box->SetIsModal(true);
    // The backdrop is moved forward before the box is opened, and BringToFront at the end puts the
    // box over it.
    modalPanel->SetAsLastSibling();
    box->SetMessageBoxName(MessageBoxName);
    box->ShowMessageBox(titleString, messageString, buttonString, messageBoxImage, hideImage);
    box->BringToFront();
    return *box;
}

} // namespace Orvalis::UserInterface::PanelSystem
