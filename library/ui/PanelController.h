/*
 * Keeps one panel's state and wiring: its elements, what its buttons do, and whether it is modal,
 * showing or closing. Button set-up comes in by name, index or pointer, and the details and
 * controllers sit in maps keyed by string. A close is split between ClosePanel, a fade routine and
 * a finishing step, which take the same skipCallingCloseEvent argument. Elements are borrowed
 * through raw pointers, while the button controllers and the content controller are owned by the
 * panel. The state setters only write fields, so showing and closing have to go through ShowPanel
 * and ClosePanel.
 */
#pragma once

#include "engine/core/Event.h"
#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "library/ui/PanelButtonClickEventArgs.h"
#include "library/ui/PanelButtonController.h"
#include "library/ui/PanelButtonDetails.h"
#include "library/ui/PanelElementContentController.h"
#include "library/ui/PanelEventArgs.h"
#include "library/ui/PanelShowParameters.h"

#include <any>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Engine {
// Forward declarations are enough here because the header uses these types only as pointers,
// references and template arguments.
class Button;
class Image;
class InputField;
class Text;
} // namespace Engine

namespace Orvalis::UserInterface::PanelSystem {

// The base of every screen, dialog and overlay: gathers its buttons, labels and input fields once,
// gives access to them by scene-object name, shows itself (modal, or closing itself after a
// delay), closes with a fade on real time, maps the back key to one of its buttons and raises the
// events the user interface manager listens to. Panels are handed out by the manager, never made
// by hand. Buttons are wired per name through one PanelButtonController each.
class PanelController : public Engine::Component {
public:
    using PanelEvent = Engine::Event<PanelEventArgs, PanelController, PanelController>;
    using ButtonClickedEvent = Engine::Event<PanelButtonClickEventArgs, Engine::Button, PanelController>;
    using OptionalHandler = std::optional<PanelButtonClickHandler>;

    static constexpr const char* CLONE_SUFFIX = "(Clone)";
    static constexpr const char* AUTO_CLOSE_ROUTINE = "AutoCloseWindowAfterDelay";
    // Spelled like the private routine of the same name, but the compiler does not tie the two
    // together: renaming the method leaves this string unchanged.
    static constexpr const char* CLOSE_ROUTINE = "CloseWindowFade";

    // Template data.
    bool SetButtonsToAutoCloseWindowAsDefault = false;
    std::vector<Engine::Button*> buttons;
    std::vector<Engine::Text*> modifiableLabelUI;
    std::vector<Engine::InputField*> InputFieldsUI;
    Engine::Image* displayImage = nullptr;
    Engine::Image* defaultButtonImage = nullptr;
    Engine::Color ModalBackgroundColor{0.0f, 0.0f, 0.0f, 0.5f};

    PanelEvent PanelReleasedEvent;
    PanelEvent PanelClosedEvent;
    PanelEvent PanelInFocusEvent;
    ButtonClickedEvent PanelButtonClickedEvent;

    PanelController();
    ~PanelController() override;

    // An override in a subclass replaces this version, so it should call DescribePanelFields to
    // keep the panel's own fields described.
    void DescribeFields(Engine::FieldVisitor& fields) override;

    // Life cycle.
    void Init();
    // Overriding one ShowPanel overload in a subclass hides the others from calls made through
    // that subclass, unless it adds a using declaration for them.
    virtual void ShowPanel(PanelShowParameters showParameters);
    virtual void ShowPanel(bool isModal);
    // Not virtual, unlike the two overloads above, so a subclass cannot change it for callers that
    // hold a PanelController.
    void ShowPanel(bool isModal, float autoCloseSeconds);
    void ClosePanel(bool skipCallingCloseEvent);
    void BringToFront();
    void ReleasePanel();
    virtual void ClearAllButtonListeners(bool IsDestroyed);
    // Stored as given, with no range check; until this is called the fade time is 0.15 seconds.
    void SetFadeSeconds(float seconds) { fadeSeconds = seconds; }
    void SetFadeOnClose(bool fade) { fadeOnClose = fade; }
    void DisableNullObjects();

    // Back key.
    void SetPanelButtonThatBackButtonMapsTo(std::string buttonName);
    bool TriggerBackButtonPressed();

    // Button wiring.
    PanelButtonController& GetPanelButtonController(const std::string& buttonName);
    // The returned reference allows chained set-up; the panel keeps ownership of the controller.
    PanelButtonController& AddPanelButtonClickEvent_GenericEvent(const std::string& buttonName,
                                                                 OptionalHandler onClick,
                                                                 PanelButtonClickEventArgsPtr args,
                                                                 bool CloseOnClick);
    PanelButtonController& AddPanelButtonClickEvent_ShowAnotherPanel(const std::string& buttonName,
                                                                     PanelController& panelToShow,
                                                                     PanelShowParameters showParams,
                                                                     bool CloseOnClick);
    PanelButtonController& AddPanelButtonClickEvent_OpenURL(const std::string& buttonName, std::string url,
                                                            bool CloseOnClick);
    PanelButtonController& AddPanelButtonClickEvent_ClosePanel(const std::string& buttonName);
    PanelButtonController& SetPanelButtonDetails(const std::string& buttonName, OptionalHandler onClick);
    PanelButtonController& SetPanelButtonDetails(const std::string& buttonName, OptionalHandler onClick,
                                                 bool CloseOnClick);
    // Numbers of other types land here too, because a standard conversion outranks the one to
    // std::any: passing 2.7 selects this overload and argInt becomes 2. Wrap the value in std::any
    // explicitly to keep its type.
    PanelButtonController& SetPanelButtonDetails(const std::string& buttonName, OptionalHandler onClick,
                                                 int argInt, bool CloseOnClick);
    PanelButtonController& SetPanelButtonDetails(const std::string& buttonName, OptionalHandler onClick,
                                                 std::string argString, bool CloseOnClick);
    // Needed for string literals: "abc" converts equally well to std::string and to std::any, so
    // without this overload such a call would be ambiguous.
    PanelButtonController& SetPanelButtonDetails(const std::string& buttonName, OptionalHandler onClick,
                                                 const char* argString, bool CloseOnClick);
    // std::any remembers the exact type stored, so the reader must ask for that same type: a value
    // stored as long is not found by any_cast<int>.
    PanelButtonController& SetPanelButtonDetails(const std::string& buttonName, OptionalHandler onClick,
                                                 std::any argObject, bool CloseOnClick);
    PanelButtonController& SetPanelButtonDetails(const std::string& name,
                                                 const PanelButtonDetails& buttonDetails);
    // Throws std::out_of_range when index is not below the number of buttons; null for an empty entry.
    PanelButtonController* SetPanelButtonDetails(int index, const PanelButtonDetails& buttonDetails);
    // An empty optional says that no details are given for that position, which a default-made
    // PanelButtonDetails could not express.
    void SetPanelButtonDetails(const std::optional<PanelButtonDetails>& button0Details,
                               const std::optional<PanelButtonDetails>& button1Details,
                               const std::optional<PanelButtonDetails>& button2Details);
    void ClearButtonListeners(const std::string& buttonName);
    void SetupButton(Engine::Button* button, const PanelButtonDetails* details);
    void OnClosePanelListener(void* sender, const PanelButtonClickEventArgsPtr& args);
    void AutoCloseWindowListener() { ClosePanel(false); }
    // The plain bool picks the virtual ShowPanel(bool), so a subclass override runs;
    // PanelShowParameters is no candidate because its one-argument constructor is explicit.
    void OnShowModalPanelListener() { ShowPanel(true); }

    // Elements by name.
    void DisableAllButtons();
    void SetButtonActiveState(const std::string& buttonName, bool isActive);
    Engine::Button* GetButton(const std::string& buttonName) const;
    // Returns a list because several labels may share one name, whereas
    // PanelElementContentController keeps just the first label it meets under a name.
    std::vector<Engine::Text*> GetTextLabelUI(const std::string& name) const;
    void ModifyTextLabelUI(const std::string& name, const std::string& textvalue);
    void ModifyTextLabelUI(int index, const std::string& textvalue);
    void AppendToTextLabelUI(const std::string& name, const std::string& textvalue);
    void ReplaceTextLabelUI(const std::string& name, const std::string& replaceKey,
                            const std::string& replaceValue, bool storeOriginal);
    void TruncateTextLabelUI(const std::string& name, const std::string& key);
    // Test the optional before reading it: an empty optional and an empty string are different
    // results.
    std::optional<std::string> GetInputFieldText(const std::string& name) const;
    std::optional<std::string> GetInputFieldText(int index) const;
    void SetInputFieldText(int index, const std::string& text);
    void SetInputFieldText(const std::string& name, const std::string& text);
    void ModifyDisplayImageSprite(const std::string& sprite);

    // State.
    const std::string& PanelName() const { return panelName; }
    void SetPanelName(std::string name) { panelName = std::move(name); }
    bool IsModal() const { return isModal; }
    void SetIsModal(bool value) { isModal = value; }
    bool IsInUse() const { return isInUse; }
    void SetIsInUse(bool value) { isInUse = value; }
    bool IsShowing() const { return isShowing; }
    // Records the flag and nothing else: the panel is neither shown nor hidden and no event is
    // raised.
    void SetIsShowing(bool value) { isShowing = value; }
    bool IsRegistered() const { return isRegistered; }
    void SetIsRegistered(bool value) { isRegistered = value; }
    bool PlaceOnTopOfMessageText() const { return placeOnTopOfMessageText; }
    void SetPlaceOnTopOfMessageText(bool value) { placeOnTopOfMessageText = value; }
    // Borrowed pointer, null until a content controller has been created; callers must not delete
    // it.
    PanelElementContentController* ContentController() const { return contentController.get(); }
    // Reads a different flag from IsFading, which reports closeRunning, so the two are not
    // interchangeable.
    bool IsClosing() const { return isClosing; }
    // The close fade is running.
    bool IsFading() const { return closeRunning; }
    float FadeSeconds() const { return fadeSeconds; }
    // This and the two getters below return the panel's own lists, not copies. Copy a list first
    // if the loop body could change it.
    const std::vector<Engine::Button*>& ButtonsList() const { return buttonsList; }
    const std::vector<Engine::Text*>& TextLabelList() const { return textLabelList; }
    const std::vector<Engine::InputField*>& InputFieldList() const { return inputFieldUIList; }
    const std::optional<std::string>& BackButtonToPanelButtonMapping() const { return backButtonMapping; }
    const std::map<std::string, PanelButtonDetails>& ButtonDetailsDictionary() const { return buttonDetails; }

protected:
    // The empty body makes this a hook that a subclass can override without calling the base
    // version.
    virtual void OnInitialize() {}
    // An override of this or the three methods below displaces the panel's version, which then
    // runs only if the subclass calls it.
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // The fields of PanelController, for subclasses that describe more.
    void DescribePanelFields(Engine::FieldVisitor& fields);

private:
    // Both routines take their arguments by value, so they do not depend on the caller's variables
    // still existing while they wait or fade.
    Engine::Routine AutoCloseWindowAfterDelay(float seconds);
    Engine::Routine CloseWindowFade(bool skipCallingCloseEvent);
    void FinishClose(bool skipCallingCloseEvent);
    void OnRawButtonClicked(Engine::Button& button);
    void RaiseButtonClicked(Engine::Button& button);
    // Static, so it reads no panel state: the result goes into list, while listed and owner are
    // only read. One template serves buttons, labels and input fields.
    template <typename T>
    static void Gather(std::vector<T*>& list, const std::vector<T*>& listed,
                       const Engine::SceneObject& owner);

    // One entry per key, so two buttons with the same name cannot hold separate details here.
    std::map<std::string, PanelButtonDetails> buttonDetails;
    std::map<std::string, std::string> unmodifiedTextDictionary;
    // Empty means no mapping, which stays distinct from a mapping to an empty name.
    std::optional<std::string> backButtonMapping;
    // Owns the controllers. A reference to one stays valid while other names are added, and ends
    // when its entry is removed or the panel is destroyed.
    std::map<std::string, std::unique_ptr<PanelButtonController>> buttonControllers;
    std::string panelName;
    bool isModal = false;
    bool isInUse = false;
    bool isShowing = false;
    bool isRegistered = false;
    bool placeOnTopOfMessageText = true;
    std::unique_ptr<PanelElementContentController> contentController;
    bool fadeOnClose = true;
    float fadeSeconds = 0.15f;
    bool closeRunning = false;
    bool isClosing = false;
    // These three lists hold borrowed pointers: they neither keep an element alive nor notice when
    // it is destroyed.
    std::vector<Engine::Button*> buttonsList;
    std::vector<Engine::Text*> textLabelList;
    std::vector<Engine::InputField*> inputFieldUIList;
    bool isInitialized = false;
};

} // namespace Orvalis::UserInterface::PanelSystem
