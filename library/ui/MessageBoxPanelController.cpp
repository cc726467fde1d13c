/*
 * Fills a message box with its texts and picture, wires its single button to close it and shows it
 * as a modal panel. The shorter overloads pass empty strings to the five-argument ShowMessageBox,
 * which does the work through PanelController's button and show methods. The contents are set
 * before ShowPanel, so the box appears complete.
 */
#include "library/ui/MessageBoxPanelController.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Orvalis::UserInterface::PanelSystem {

void MessageBoxPanelController::DescribeFields(Engine::FieldVisitor& fields) {
    DescribePanelFields(fields);
    fields.Reference("ImageContainer", ImageContainer);
    fields.Reference("MessageBoxImage", MessageBoxImage);
    fields.Reference("TitleText", TitleText);
    fields.Reference("MessageText", MessageText);
}

void MessageBoxPanelController::ShowMessageBox(const std::string& titleString,
                                               const std::string& messageString,
                                               const std::string& /*buttonString*/,
                                               const std::string& messageBoxImage, bool hideImage) {
    // Undoes a hideImage from an earlier call on the same box.
    if (ImageContainer != nullptr) {
        ImageContainer->SetActive(true);
    }
    if (TitleText != nullptr) {
        TitleText->SetText(titleString);
    }
    if (MessageText != nullptr) {
        MessageText->SetText(messageString);
    }
    // Must come before the wiring: SetPanelButtonDetails switches the buttons named like button 0
    // back on and leaves the others hidden. It throws std::out_of_range when the panel has no
    // button at all.
    DisableAllButtons();
    // No handler and no record: AddOnClickListener drops the absent handler, so the close listener
    // is the only one added to the button.
    PanelButtonDetails closeOnly(std::nullopt, nullptr);
    closeOnly.autoCloseOnClick = true;
    // The box's one button is its only way out, so the back key presses it too.
    if (PanelButtonController* close = SetPanelButtonDetails(0, closeOnly)) {
        SetPanelButtonThatBackButtonMapsTo(close->ButtonName());
    }
    if (!messageBoxImage.empty()) {
        ChangeImageSprite(messageBoxImage);
    }
    // Hiding wins over a sprite given in the same call, since it comes last.
    if (hideImage && ImageContainer != nullptr) {
        ImageContainer->SetActive(false);
    }
    ShowPanel(true);
}

void MessageBoxPanelController::ShowMessageBox(const std::string& titleString,
                                               const std::string& messageString, bool hideImage) {
    ShowMessageBox(titleString, messageString, "", "", hideImage);
}

void MessageBoxPanelController::ShowMessageBox(const std::string& titleString,
                                               const std::string& messageString,
                                               const std::string& buttonString, bool hideImage) {
    ShowMessageBox(titleString, messageString, buttonString, "", hideImage);
}

void MessageBoxPanelController::ShowMessageBoxWithImage(const std::string& titleString,
                                                        const std::string& messageString,
                                                        const std::string& messageBoxImage, bool hideImage) {
    ShowMessageBox(titleString, messageString, "", messageBoxImage, hideImage);
}

void MessageBoxPanelController::ChangeImageSprite(const std::string& imageSprite) {
    if (MessageBoxImage != nullptr && !imageSprite.empty()) {
        MessageBoxImage->SetSprite(imageSprite);
    }
}

} // namespace Orvalis::UserInterface::PanelSystem
