/*
 * Runs a panel's life: Init collects its buttons, labels and input fields once and hides it,
 * ShowPanel activates it and orders it through UserInterfaceManager, ClosePanel fades and
 * deactivates it, and ReleasePanel unwires its controllers. Named wiring funnels through
 * AddPanelButtonClickEvent_GenericEvent into one PanelButtonController per button name, while
 * SetupButton attaches to a button directly. isClosing mutes raw and SetupButton clicks once a
 * close is requested, and closeRunning keeps a second close from starting. Index-based calls
 * depend on the lists Init builds, so Init has to come first.
 */
#include "library/ui/PanelController.h"

#include "engine/Log.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "library/ui/UserInterfaceManager.h"

#include <algorithm>
#include <stdexcept>

namespace Orvalis::UserInterface::PanelSystem {

namespace {
constexpr const char* BUTTON_INDEX_ERROR = "Button index larger than number of assigned buttons in panel.";
constexpr const char* UNASSIGNED_BUTTONS_ERROR = "Unassigned buttons in the editor!";

template <typename T> bool Named(const T* element, const std::string& name) {
    return element != nullptr && element->Owner().Name() == name;
}
} // namespace

PanelController::PanelController() = default;
// In the destructor rather than OnDestroy: a panel that was never shown never got its hooks.
PanelController::~PanelController() {
    UserInterfaceManager::ForgetDestroyedPanel(*this);
}

void PanelController::DescribeFields(Engine::FieldVisitor& fields) {
    DescribePanelFields(fields);
}

void PanelController::DescribePanelFields(Engine::FieldVisitor& fields) {
    fields.Field("SetButtonsToAutoCloseWindowAsDefault", SetButtonsToAutoCloseWindowAsDefault);
    fields.Reference("buttons", buttons);
    fields.Reference("modifiableLabelUI", modifiableLabelUI);
    fields.Reference("InputFieldsUI", InputFieldsUI);
    fields.Reference("displayImage", displayImage);
    fields.Reference("defaultButtonImage", defaultButtonImage);
    fields.Field("ModalBackgroundColor", ModalBackgroundColor);
}

void PanelController::Awake() {
    Init();
}

void PanelController::OnEnable() {
    Owner().SetAsLastSibling();
}

void PanelController::OnDestroy() {
    ClearAllButtonListeners(true);
}

// The listed elements come first, in their given order, so indices stay as assigned; those found
// on the object and below it are appended if absent. Listed {B, null} and found {A, B} give {B,
// null, A}. Null entries are kept, so users of the lists have to check for them.
template <typename T>
void PanelController::Gather(std::vector<T*>& list, const std::vector<T*>& listed,
                             const Engine::SceneObject& owner) {
    list = listed;
    auto addMissing = [&list](const std::vector<T*>& found) {
        for (T* element : found) {
            if (std::find(list.begin(), list.end(), element) == list.end()) {
                list.push_back(element);
            }
        }
    };
    addMissing(owner.GetComponents<T>());
    addMissing(owner.GetComponentsInChildren<T>(true));
}

// The flag is set before the work starts, so a nested or later call returns at once, for instance
// Awake after an explicit Init.
void PanelController::Init() {
    if (isInitialized) {
        return;
    }
    isInitialized = true;
    isInUse = false;
    isShowing = false;

    // Duplicates share their template's name, and so its pool.
    panelName = Owner().Name();
    // Cuts at the first suffix, so a copy of a copy also comes back to the template's name.
    if (const size_t clone = panelName.find(CLONE_SUFFIX); clone != std::string::npos) {
        panelName.erase(clone);
    }

    Gather(buttonsList, buttons, Owner());
    Gather(textLabelList, modifiableLabelUI, Owner());
    Gather(inputFieldUIList, InputFieldsUI, Owner());

    // Raw listeners for buttons never wired: a button controller replaces them when it takes over.
    for (Engine::Button* button : buttonsList) {
        if (button == nullptr) {
            continue;
        }
        button->OnClick().AddListener(
            [this, button](Engine::Button*, const Engine::ButtonClickArgs&) { OnRawButtonClicked(*button); });
        // This listener belongs to the raw wiring too: once a controller takes the button over,
        // closing depends on the CloseOnClick given there.
        if (SetButtonsToAutoCloseWindowAsDefault) {
            button->OnClick().AddListener(
                [this](Engine::Button*, const Engine::ButtonClickArgs&) { ClosePanel(false); });
        }
    }

    // Leaves the panel hidden whatever state it started in. Should the activation run Awake, Init
    // is already marked as done.
    Owner().SetActive(true);
    Owner().SetActive(false);
    contentController = std::make_unique<PanelElementContentController>(Owner());
    // Comes last, so the hook finds the lists, the name and contentController ready.
    OnInitialize();
}

void PanelController::OnRawButtonClicked(Engine::Button& button) {
    if (!isClosing) {
        RaiseButtonClicked(button);
    }
}

void PanelController::RaiseButtonClicked(Engine::Button& button) {
    PanelButtonClickEventArgs args(this);
    args.buttonName = button.Owner().Name();
    PanelButtonClickedEvent.Invoke(&button, args);
}

void PanelController::ShowPanel(PanelShowParameters showParameters) {
    if (showParameters.AutoClose()) {
        ShowPanel(showParameters.IsModal(), showParameters.AutoCloseSeconds());
    } else {
        ShowPanel(showParameters.IsModal());
    }
}

// Can be called again on a visible panel to change its modality or bring it forward. A panel not
// marked as in use is reported and still shown.
void PanelController::ShowPanel(bool modal) {
    UserInterfaceManager& manager = UserInterfaceManager::Instance(GetScene());
    isShowing = true;
    if (!isInUse) {
        Engine::Log::Error(
            "PanelController: Attempting to show a panel that is not InUse. UI manager should be used "
            "to get an instance that is InUse.");
    }
    isModal = modal;
    // A running fade is left alone: it goes on and closes the panel when it ends.
    if (!closeRunning) {
        isClosing = false;
        DisableNullObjects();
        // A finished fade leaves alpha at 0, so without this a reopened panel would stay
        // invisible.
        if (auto* group = GetComponent<Engine::CanvasGroup>()) {
            group->SetAlpha(1.0f);
        }
    }
    Owner().SetActive(true);
    manager.MovePanelToTopOfInUseStack(*this);
    // The manager is called with isModal and the active state already set. BringToFront follows
    // its step, so this panel is the one moved last.
    if (isModal) {
        manager.BringModalPanelToFront();
        manager.SetModalPanelColor(ModalBackgroundColor);
    }
    BringToFront();
}

// The timer starts after the panel is shown. ClosePanel stops it by name, so a panel closed by
// hand is not closed again by an old timer.
void PanelController::ShowPanel(bool modal, float autoCloseSeconds) {
    ShowPanel(modal);
    StartRoutine(AUTO_CLOSE_ROUTINE, AutoCloseWindowAfterDelay(autoCloseSeconds));
}

Engine::Routine PanelController::AutoCloseWindowAfterDelay(float seconds) {
    co_await Engine::WaitRealSeconds{seconds};
    ClosePanel(false);
}

// isClosing is set even when the method returns early, which mutes raw clicks at once. A close
// already running keeps its own skipCallingCloseEvent, and an inactive panel starts no routine and
// raises no event.
void PanelController::ClosePanel(bool skipCallingCloseEvent) {
    StopRoutine(AUTO_CLOSE_ROUTINE);
    isClosing = true;
    if (closeRunning || !Owner().ActiveInHierarchy()) {
        return;
    }
    StartRoutine(CLOSE_ROUTINE, CloseWindowFade(skipCallingCloseEvent));
}

Engine::Routine PanelController::CloseWindowFade(bool skipCallingCloseEvent) {
    closeRunning = true;
    if (!fadeOnClose || skipCallingCloseEvent) {
        FinishClose(skipCallingCloseEvent);
        co_return;
    }
    auto* group = GetComponent<Engine::CanvasGroup>();
    if (group == nullptr) {
        Engine::Log::Info("PanelController: cannot fade window " + panelName + ", it has no CanvasGroup.");
        FinishClose(skipCallingCloseEvent);
        co_return;
    }
    float alpha = group->Alpha();
    // A zero fade time (or a negative one) closes on the next frame rather than dividing by zero.
    const float rate = fadeSeconds > 0.0f ? alpha / fadeSeconds : 0.0f;
    bool done = false;
    while (!done) {
        alpha = fadeSeconds > 0.0f ? alpha - rate * Time().UnscaledDeltaTime() : 0.0f;
        // Clamps the last step, which may overshoot. Alpha 0 is then held until the next frame,
        // when FinishClose hides the panel.
        if (alpha <= 0.0f) {
            alpha = 0.0f;
            done = true;
        }
        group->SetAlpha(alpha);
        co_await Engine::NextFrame{};
    }
    FinishClose(skipCallingCloseEvent);
}

// Deactivates and updates isShowing before raising PanelClosedEvent, so its listeners find the
// panel already hidden.
void PanelController::FinishClose(bool skipCallingCloseEvent) {
    Owner().SetActive(false);
    isShowing = false;
    if (!skipCallingCloseEvent) {
        PanelClosedEvent.Invoke(this, PanelEventArgs{});
    }
    closeRunning = false;
}

void PanelController::OnDisable() {
    // Deactivation stops the fade routine; a close cut short this way must not block later closes.
    closeRunning = false;
}

void PanelController::BringToFront() {
    Owner().SetAsLastSibling();
    PanelInFocusEvent.Invoke(this, PanelEventArgs{});
}

// Unwires before the event, so its listeners get the panel with empty controllers. The controllers
// themselves stay and are subscribed to their buttons again.
void PanelController::ReleasePanel() {
    ClearAllButtonListeners(false);
    PanelReleasedEvent.Invoke(this, PanelEventArgs{});
}

// ClearAllEvents touches only the controller's own data, whereas Initialize reaches into the
// buttons, so it is left out when the panel is being destroyed.
void PanelController::ClearAllButtonListeners(bool IsDestroyed) {
    Engine::Log::Debug("PanelController: clearing all button listeners of panel " + panelName);
    for (auto& [name, controller] : buttonControllers) {
        controller->ClearAllEvents(true);
        if (!IsDestroyed) {
            controller->Initialize();
        }
    }
}

void PanelController::DisableNullObjects() {
    if (displayImage != nullptr && !displayImage->HasSprite()) {
        displayImage->Owner().SetActive(false);
    }
}

void PanelController::SetPanelButtonThatBackButtonMapsTo(std::string buttonName) {
    backButtonMapping = std::move(buttonName);
}

// Runs the mapped name's wiring through its controller, as a tap would. False means that no button
// is mapped, so the press was not used here.
bool PanelController::TriggerBackButtonPressed() {
    if (!backButtonMapping.has_value()) {
        return false;
    }
    GetPanelButtonController(*backButtonMapping).OnButtonClicked();
    return true;
}

// Creating a controller takes over the buttons of that name: Initialize removes their raw
// listeners, including the default auto-close. Later calls return the same object, and it is held
// through a unique_ptr, so the reference stays valid while the map grows.
PanelButtonController& PanelController::GetPanelButtonController(const std::string& buttonName) {
    auto found = buttonControllers.find(buttonName);
    if (found != buttonControllers.end()) {
        return *found->second;
    }
    auto& controller = buttonControllers[buttonName];
    controller = std::make_unique<PanelButtonController>(*this, buttonName);
    controller->Initialize();
    return *controller;
}

// The common end of the named wiring methods. AddOnClickListener skips an absent handler, so
// callers can ask just for the close or for activation. On an unwired button the handler runs
// before the close, as entries are called in wiring order. The buttons of that name are also
// switched on, which undoes DisableAllButtons for them.
PanelButtonController&
PanelController::AddPanelButtonClickEvent_GenericEvent(const std::string& buttonName, OptionalHandler onClick,
                                                       PanelButtonClickEventArgsPtr args, bool CloseOnClick) {
    PanelButtonController& controller = GetPanelButtonController(buttonName);
    controller.AddOnClickListener(std::move(onClick), std::move(args));
    if (CloseOnClick) {
        // Bound from the same object and member each time, so it counts as one handler and
        // repeated calls add it once. A later CloseOnClick of false does not take it away.
        controller.AddOnClickListener(
            PanelButtonClickHandler::Bind(this, &PanelController::OnClosePanelListener), nullptr);
    }
    controller.SetButtonsActiveState(true);
    return controller;
}

// The other panel is shown before this one starts closing, because OnButtonClicked walks the
// panels before the handlers and the close is a handler.
PanelButtonController& PanelController::AddPanelButtonClickEvent_ShowAnotherPanel(
    const std::string& buttonName, PanelController& panelToShow, PanelShowParameters showParams,
    bool CloseOnClick) {
    GetPanelButtonController(buttonName).AddPanelToShowOnClick(panelToShow, showParams);
    return AddPanelButtonClickEvent_GenericEvent(buttonName, std::nullopt, nullptr, CloseOnClick);
}

PanelButtonController& PanelController::AddPanelButtonClickEvent_OpenURL(const std::string& buttonName,
                                                                         std::string url, bool CloseOnClick) {
    GetPanelButtonController(buttonName).AddURLToOpenOnClick(std::move(url));
    return AddPanelButtonClickEvent_GenericEvent(buttonName, std::nullopt, nullptr, CloseOnClick);
}

PanelButtonController& PanelController::AddPanelButtonClickEvent_ClosePanel(const std::string& buttonName) {
    return AddPanelButtonClickEvent_GenericEvent(buttonName, std::nullopt, nullptr, true);
}

PanelButtonController& PanelController::SetPanelButtonDetails(const std::string& buttonName,
                                                              OptionalHandler onClick) {
    return AddPanelButtonClickEvent_GenericEvent(buttonName, std::move(onClick), nullptr, false);
}

PanelButtonController& PanelController::SetPanelButtonDetails(const std::string& buttonName,
                                                              OptionalHandler onClick, bool CloseOnClick) {
    return AddPanelButtonClickEvent_GenericEvent(buttonName, std::move(onClick), nullptr, CloseOnClick);
}

// One record is made here and handed to each click, so a change a handler makes to it is seen by
// the next click.
PanelButtonController& PanelController::SetPanelButtonDetails(const std::string& buttonName,
                                                              OptionalHandler onClick, int argInt,
                                                              bool CloseOnClick) {
    return AddPanelButtonClickEvent_GenericEvent(buttonName, std::move(onClick),
                                                 std::make_shared<PanelButtonClickEventArgs>(this, argInt),
                                                 CloseOnClick);
}

PanelButtonController& PanelController::SetPanelButtonDetails(const std::string& buttonName,
                                                              OptionalHandler onClick, std::string argString,
                                                              bool CloseOnClick) {
    return AddPanelButtonClickEvent_GenericEvent(
        buttonName, std::move(onClick),
        std::make_shared<PanelButtonClickEventArgs>(this, std::move(argString)), CloseOnClick);
}

// A string literal converts equally well to std::string and std::any, so without this overload the
// call would be ambiguous. argString must not be null, as a std::string is built from it.
PanelButtonController& PanelController::SetPanelButtonDetails(const std::string& buttonName,
                                                              OptionalHandler onClick, const char* argString,
                                                              bool CloseOnClick) {
    return SetPanelButtonDetails(buttonName, std::move(onClick), std::string(argString), CloseOnClick);
}

PanelButtonController& PanelController::SetPanelButtonDetails(const std::string& buttonName,
                                                              OptionalHandler onClick, std::any argObject,
                                                              bool CloseOnClick) {
    return AddPanelButtonClickEvent_GenericEvent(
        buttonName, std::move(onClick),
        std::make_shared<PanelButtonClickEventArgs>(this, std::move(argObject)), CloseOnClick);
}

// Uses the handler, record and close flag only; text and image take effect in SetupButton.
PanelButtonController& PanelController::SetPanelButtonDetails(const std::string& name,
                                                              const PanelButtonDetails& buttonDetails) {
    return AddPanelButtonClickEvent_GenericEvent(name, buttonDetails.OnClick, buttonDetails.clickEventArgs,
                                                 buttonDetails.autoCloseOnClick);
}

// Translates the index to a name, so other buttons sharing that name are wired too. With two
// buttons, 0 and 1 are valid and 2 throws std::out_of_range; a null entry is logged and gives
// null.
PanelButtonController* PanelController::SetPanelButtonDetails(int index,
                                                              const PanelButtonDetails& buttonDetails) {
    if (index < 0 || static_cast<size_t>(index) >= buttonsList.size()) {
        Engine::Log::Error(BUTTON_INDEX_ERROR);
        throw std::out_of_range(BUTTON_INDEX_ERROR);
    }
    Engine::Button* button = buttonsList[static_cast<size_t>(index)];
    if (button == nullptr) {
        Engine::Log::Error(UNASSIGNED_BUTTONS_ERROR);
        return nullptr;
    }
    return &SetPanelButtonDetails(button->Owner().Name(), buttonDetails);
}

// Applies only the details given and ignores those beyond the last button, where the indexed form
// would throw: with two buttons, button2Details is skipped.
void PanelController::SetPanelButtonDetails(const std::optional<PanelButtonDetails>& button0Details,
                                            const std::optional<PanelButtonDetails>& button1Details,
                                            const std::optional<PanelButtonDetails>& button2Details) {
    const std::optional<PanelButtonDetails>* details[] = {&button0Details, &button1Details, &button2Details};
    for (size_t i = 0; i < 3; ++i) {
        if (details[i]->has_value() && i < buttonsList.size()) {
            SetPanelButtonDetails(static_cast<int>(i), **details[i]);
        }
    }
}

// Asking for the controller creates it if needed, so a button not wired before loses its raw
// listeners here.
void PanelController::ClearButtonListeners(const std::string& buttonName) {
    GetPanelButtonController(buttonName).ClearAllEvents(true);
}

// Wires one button object directly, without a controller. RemoveAllListeners also drops a
// controller's subscription, so taps no longer reach that controller's wiring.
void PanelController::SetupButton(Engine::Button* button, const PanelButtonDetails* details) {
    if (button == nullptr || details == nullptr) {
        return;
    }
    button->Owner().SetActive(true);
    if (details->image != nullptr) {
        button->targetGraphic = details->image;
    } else if (defaultButtonImage != nullptr) {
        button->targetGraphic = defaultButtonImage;
    }
    if (auto* label = button->Owner().GetComponentInChildren<Engine::Text>(true); label && details->text) {
        label->SetText(*details->text);
    }
    button->OnClick().RemoveAllListeners();
    if (details->OnClick.has_value() && details->clickEventArgs != nullptr) {
        // The handler and record are copied into the listener, so details need not outlive the
        // call. The sender is the panel here, and PanelButtonClickedEvent follows the handler.
        button->OnClick().AddListener(
            [this, button, handler = *details->OnClick,
             args = details->clickEventArgs](Engine::Button*, const Engine::ButtonClickArgs&) {
                if (!isClosing) {
                    handler(this, args);
                    RaiseButtonClicked(*button);
                }
            });
    }
    if (details->autoCloseOnClick) {
        button->OnClick().AddListener(
            [this](Engine::Button*, const Engine::ButtonClickArgs&) { ClosePanel(false); });
    }
    buttonDetails.emplace(button->Owner().Name(), *details);
}

void PanelController::OnClosePanelListener(void*, const PanelButtonClickEventArgsPtr&) {
    ClosePanel(false);
}

void PanelController::DisableAllButtons() {
    for (Engine::Button* button : buttonsList) {
        if (button == nullptr) {
            Engine::Log::Error(UNASSIGNED_BUTTONS_ERROR);
            continue;
        }
        button->Owner().SetActive(false);
    }
}

void PanelController::SetButtonActiveState(const std::string& buttonName, bool isActive) {
    for (Engine::Button* button : buttonsList) {
        if (Named(button, buttonName)) {
            button->Owner().SetActive(isActive);
        }
    }
}

// Returns the first active match, or the last match when none is active, since an inactive choice
// gives way to the next one. A off, B on, C on gives B; with all three off it gives C.
Engine::Button* PanelController::GetButton(const std::string& buttonName) const {
    Engine::Button* chosen = nullptr;
    for (Engine::Button* button : buttonsList) {
        if (!Named(button, buttonName)) {
            continue;
        }
        if (chosen == nullptr || !chosen->IsActiveAndEnabled()) {
            chosen = button;
        }
    }
    return chosen;
}

std::vector<Engine::Text*> PanelController::GetTextLabelUI(const std::string& name) const {
    std::vector<Engine::Text*> labels;
    for (Engine::Text* label : textLabelList) {
        if (Named(label, name)) {
            labels.push_back(label);
        }
    }
    return labels;
}

void PanelController::ModifyTextLabelUI(const std::string& name, const std::string& textvalue) {
    for (Engine::Text* label : GetTextLabelUI(name)) {
        label->SetText(textvalue);
    }
}

void PanelController::ModifyTextLabelUI(int index, const std::string& textvalue) {
    if (index < 0 || static_cast<size_t>(index) >= textLabelList.size()) {
        Engine::Log::Error("PanelController: text label index " + std::to_string(index) +
                           " is out of bounds in panel " + panelName);
        return;
    }
    Engine::Text* label = textLabelList[static_cast<size_t>(index)];
    if (label == nullptr) {
        Engine::Log::Error("PanelController: text label at index " + std::to_string(index) +
                           " is unassigned in panel " + panelName);
        return;
    }
    label->SetText(textvalue);
}

void PanelController::AppendToTextLabelUI(const std::string& name, const std::string& textvalue) {
    for (Engine::Text* label : GetTextLabelUI(name)) {
        label->SetText(label->GetText() + textvalue);
    }
}

// Builds the new text from the stored original when there is one, so placeholders survive repeated
// calls: with "Score: KEY" stored, replacing KEY by 5 and later by 7 gives "Score: 7". Once
// stored, the original is used whatever storeOriginal says, and text set in between is dropped. It
// is kept per name, so labels sharing the name are filled from the same one.
void PanelController::ReplaceTextLabelUI(const std::string& name, const std::string& replaceKey,
                                         const std::string& replaceValue, bool storeOriginal) {
    for (Engine::Text* label : GetTextLabelUI(name)) {
        std::string source;
        if (auto stored = unmodifiedTextDictionary.find(name); stored != unmodifiedTextDictionary.end()) {
            source = stored->second;
        } else {
            source = label->GetText();
            if (storeOriginal) {
                unmodifiedTextDictionary.emplace(name, source);
            }
        }
        // An empty key matches nothing (replacing "" everywhere has no sensible meaning).
        if (!replaceKey.empty()) {
            // The search resumes behind the inserted value, so a value containing the key does not
            // loop: key "a" and value "aa" turn "a" into "aa", and the search goes on from
            // position 2.
            for (size_t at = source.find(replaceKey); at != std::string::npos;
                 at = source.find(replaceKey, at + replaceValue.size())) {
                source.replace(at, replaceKey.size(), replaceValue);
            }
        }
        label->SetText(source);
    }
}

// Cuts from the first occurrence of key, key included: "Score: 12" with ":" becomes "Score".
// Without a match the text stays; an empty key matches at 0 and empties the label.
void PanelController::TruncateTextLabelUI(const std::string& name, const std::string& key) {
    for (Engine::Text* label : GetTextLabelUI(name)) {
        if (const size_t at = label->GetText().find(key); at != std::string::npos) {
            label->SetText(label->GetText().substr(0, at));
        }
    }
}

// Reads the first field with the name; nullopt means no such field, while a field left blank gives
// an empty string.
std::optional<std::string> PanelController::GetInputFieldText(const std::string& name) const {
    for (Engine::InputField* field : inputFieldUIList) {
        if (Named(field, name)) {
            return field->GetText();
        }
    }
    return std::nullopt;
}

std::optional<std::string> PanelController::GetInputFieldText(int index) const {
    if (index < 0 || static_cast<size_t>(index) >= inputFieldUIList.size() ||
        inputFieldUIList[static_cast<size_t>(index)] == nullptr) {
        return std::nullopt;
    }
    return inputFieldUIList[static_cast<size_t>(index)]->GetText();
}

void PanelController::SetInputFieldText(int index, const std::string& text) {
    if (index < 0 || static_cast<size_t>(index) >= inputFieldUIList.size() ||
        inputFieldUIList[static_cast<size_t>(index)] == nullptr) {
        return;
    }
    inputFieldUIList[static_cast<size_t>(index)]->SetText(text);
}

// Writes to every field of that name, whereas the getter reads the first.
void PanelController::SetInputFieldText(const std::string& name, const std::string& text) {
    for (Engine::InputField* field : inputFieldUIList) {
        if (Named(field, name)) {
            field->SetText(text);
        }
    }
}

void PanelController::ModifyDisplayImageSprite(const std::string& sprite) {
    if (displayImage != nullptr && !sprite.empty()) {
        displayImage->SetSprite(sprite);
    }
}

} // namespace Orvalis::UserInterface::PanelSystem
