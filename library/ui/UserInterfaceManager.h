#pragma once

#include "engine/core/Event.h"
#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "library/ui/PanelButtonClickEventArgs.h"
#include "library/ui/PanelEventArgs.h"

#include <map>
#include <string>
#include <vector>

namespace Engine {
class Button;
class Scene;
class SceneObject;
} // namespace Engine

namespace Orvalis::UserInterface {
class DisplayMessageManager;
}

namespace Orvalis::UserInterface::PanelSystem {

class MessageBoxPanelController;
class PanelController;

// The single owner of the panels under the user-interface layer: the registered templates by
// name, a pool of idle instances per name and the stack of panels in use (topmost last). It picks
// each panel's screen-resolution variants, keeps the modal backdrop just behind the topmost
// modal panel, passes the back key to the topmost panel on screen and shows the shared message box.
class UserInterfaceManager : public Engine::Component {
public:
    using ButtonClickedEvent = Engine::Event<PanelButtonClickEventArgs, Engine::Button, UserInterfaceManager>;

    Engine::SceneObject* modalPanel = nullptr;
    ButtonClickedEvent OnRegisteredPanelButtonClick;

    ~UserInterfaceManager() override;

    // The manager of the scene; throws std::runtime_error when the scene has none.
    static UserInterfaceManager& Instance(Engine::Scene& scene);

    void DescribeFields(Engine::FieldVisitor& fields) override;

    [[nodiscard]] bool WasBackButtonHandledThisFrame() const;
    void RegisterPanel(PanelController& panel);
    PanelController* GetPanelInstance(const std::string& panelName);
    PanelController* GetPanelInstance(Engine::SceneObject& panelTemplate);
    PanelController* GetRegisteredPanelFromName(const std::string& panelName) const;
    bool MovePanelFromAvailableToInUse(PanelController& panel);
    void MovePanelToTopOfInUseStack(PanelController& panel);
    void BringModalPanelToFront();
    void SetModalPanelColor(Engine::Color col);
    void PositionModalPanelAtCorrectIndex();
    void SetUIManagerListenersForPanelController(PanelController* panel);
    static void AddPanelToPoolDictionary(std::map<std::string, std::vector<PanelController*>>& pool,
                                         PanelController& regPanel);

    // Drops every reference the stored manager holds to a panel being freed.
    static void ForgetDestroyedPanel(PanelController& panel);

    void SetPanelAsMessageBox(Engine::SceneObject& panel);
    [[nodiscard]] bool MessageBoxPanelAvailable() const { return messageBoxPanelController != nullptr; }
    [[nodiscard]] bool IsMessageBoxShowing(const std::string& MessageBoxName) const;
    // An empty sprite name shows no new picture.
    MessageBoxPanelController& ShowMessageBox(const std::string& MessageBoxName,
                                              const std::string& titleString,
                                              const std::string& messageString,
                                              const std::string& buttonString,
                                              const std::string& messageBoxImage, bool hideImage);

    float ScreenAspectRatio() const { return screenAspectRatio; }
    const std::string& ScreenResolutionTypeId() const { return screenResolutionTypeId; }
    const std::string& ScreenResolutionTypeIdDefault() const { return screenResolutionTypeIdDefault; }
    const std::string& ScreenOrientationId() const { return screenOrientationId; }
    DisplayMessageManager* DisplayMsgManager() const { return displayMessageManager; }
    // Bottom first; the last entry is the topmost panel.
    const std::vector<PanelController*>& InUsePanelStack() const { return inUsePanelStack; }
    const std::map<std::string, std::vector<PanelController*>>& AvailablePanelPool() const {
        return availablePanelPool;
    }
    MessageBoxPanelController* MessageBoxPanel() const { return messageBoxPanelController; }

protected:
    void Awake() override;
    // The back key, in the frame's UI phase: it presses the mapped button of the topmost panel on screen.
    void TakeUiInput() override;

private:
    void Init();
    void ChooseScreenResolution();
    void ChooseResolutionVariants(PanelController& panel);
    void ShowModalPanelBehind(PanelController& panel);
    bool IsMessageBox(const PanelController& panel) const;

    void PanelButtonClickedEventHandler(Engine::Button* sender, const PanelButtonClickEventArgs& args);
    void PanelInFocusEventHandler(PanelController* panel, const PanelEventArgs& args);
    void PanelReleasedEventHandler(PanelController* panel, const PanelEventArgs& args);
    void PanelClosedEventHandler(PanelController* panel, const PanelEventArgs& args);

    static UserInterfaceManager* instance;

    float screenAspectRatio = 0.0f;
    std::string screenResolutionTypeId;
    std::string screenResolutionTypeIdDefault;
    std::string screenOrientationId;
    std::map<std::string, PanelController*> registeredPanels;
    std::map<std::string, std::vector<PanelController*>> availablePanelPool;
    std::vector<PanelController*> inUsePanelStack;
    MessageBoxPanelController* messageBoxPanelController = nullptr;
    bool isInitialized = false;
    int lastFrameBackButtonHandled = -1;
    DisplayMessageManager* displayMessageManager = nullptr;
};

} // namespace Orvalis::UserInterface::PanelSystem
