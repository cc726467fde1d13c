// The customization side of ZintraController: the catalog at start-up, the customization screen and
// the touches on the Quib while it is shown.
#include "engine/camera/Camera.h"
#include "engine/camera/Physics2D.h"
#include "engine/scene/Scene.h"
#include "game/ZintraController.h"
#include "game/customization/QuibCustomTabViewPanelController.h"
#include "game/customization/ZintraCustomizationManager.h"
#include "game/race/PlayerAvatarController.h"
#include "library/background/ScrollingBackgroundController.h"
#include "library/customization/CustomObjectPreferences.h"
#include "library/persistence/PreferencesManager.h"

namespace Zintra {

// Looks up the customization manager once, hands it the saved selections, and later turns a held
// touch into a tab choice by casting a camera ray into the 2D scene and giving the hit to the
// customization panel. InitializeCustomization has to come first, because ApplySavedCustomization
// and the timer label depend on the pointer it stores and do nothing useful while it is null.
// GameCustomizationScreenSetup fills and shows the panel that CustomizationScreenUpdate then works
// on. Saved selections are also skipped when the stored preferences are of another type, since the
// cast then yields null.
Orvalis::Customization::CustomObjectPreferences* ZintraController::CustomPrefs() const {
    return preferencesManager == nullptr ? nullptr
                                         : dynamic_cast<Orvalis::Customization::CustomObjectPreferences*>(
                                               preferencesManager->CustomObjectPreferences());
}

Engine::WorldText* ZintraController::CustomizationTimerLabel() const {
    // UpdateTimerText asks for this label at each call instead of keeping it; null just means
    // there is no held timer to write.
    return customizationManager != nullptr ? customizationManager->TimerLabel : nullptr;
}

void ZintraController::InitializeCustomization() {
    customizationManager = GetComponent<ZintraCustomizationManager>();
    if (customizationManager != nullptr) {
        customizationManager->Init();
    }
}

void ZintraController::ApplySavedCustomization() {
    Orvalis::Customization::CustomObjectPreferences* prefs = CustomPrefs();
    if (customizationManager != nullptr && prefs != nullptr) {
        customizationManager->SetCustomSelections(*prefs);
    }
}

void ZintraController::CustomizationScreenUpdate() {
    // True for as long as the finger stays down, so the panel can receive the same hit many times
    // during one touch.
    if (!Input().TouchHeld() || customizeQuibRegisteredPanel == nullptr) {
        return;
    }
    if (Engine::Camera* camera = Engine::Camera::Main(GetScene())) {
        const Engine::Ray ray = camera->ScreenPointToRay(Input().TouchPosition());
        customizeQuibRegisteredPanel->ToggleTabBasedOnRaycastSelection(
            Engine::Physics2D::GetRayIntersection(GetScene(), ray));
    }
}

void ZintraController::GameCustomizationScreenSetup() {
    backgroundController->DisableAllLayers();
    currentRunSpeed = 0.0f;
    SetAvatarRunSpeed(0.0f);
    if (BottomCover != nullptr) {
        BottomCover->SetActive(false);
    }
    if (customizeQuibRegisteredPanel != nullptr && customizationManager != nullptr) {
        customizeQuibRegisteredPanel->InitializeWithContent(*customizationManager, *preferencesManager);
    }
    if (PlayerPuppet != nullptr) {
        PlayerPuppet->SetLocalPosition(quibPositionCustomization);
        PlayerPuppet->SetLocalRotation(0.0f);
        PlayerPuppet->SetLocalScale(quibScaleFactorCustomization);
    }
    if (CustomizationDecoration != nullptr) {
        CustomizationDecoration->SetActive(true);
    }
    // Shown last, after the panel has its content and the Quib its pose.
    if (customizeQuibRegisteredPanel != nullptr) {
        customizeQuibRegisteredPanel->ShowPanel(true);
    }
}

} // namespace Zintra
