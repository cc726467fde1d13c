#pragma once

#include "library/ui/PanelController.h"

#include <string>

namespace Orvalis::UserInterface::PanelSystem {

// The shared message box: a title, a message, an optional picture and one button that closes it.
// Shown through UserInterfaceManager::ShowMessageBox, which hands out a fresh instance per box.
class MessageBoxPanelController : public PanelController {
public:
    Engine::SceneObject* ImageContainer = nullptr;
    Engine::Image* MessageBoxImage = nullptr;
    Engine::Text* TitleText = nullptr;
    Engine::Text* MessageText = nullptr;

    void DescribeFields(Engine::FieldVisitor& fields) override;

    // The button keeps the template's label: buttonString is accepted and not shown. An empty
    // sprite name keeps the current picture.
    void ShowMessageBox(const std::string& titleString, const std::string& messageString,
                        const std::string& buttonString, const std::string& messageBoxImage, bool hideImage);
    void ShowMessageBox(const std::string& titleString, const std::string& messageString, bool hideImage);
    void ShowMessageBox(const std::string& titleString, const std::string& messageString,
                        const std::string& buttonString, bool hideImage);
    // The form with a picture and no button text (a second string would read as the button's).
    void ShowMessageBoxWithImage(const std::string& titleString, const std::string& messageString,
                                 const std::string& messageBoxImage, bool hideImage);
    void ChangeImageSprite(const std::string& imageSprite);

    const std::string& MessageBoxName() const { return messageBoxName; }
    void SetMessageBoxName(std::string name) { messageBoxName = std::move(name); }

private:
    std::string messageBoxName;
};

} // namespace Orvalis::UserInterface::PanelSystem
