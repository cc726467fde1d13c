#pragma once

#include "engine/core/EventHandler.h"
#include "engine/scene/Component.h"
#include "library/ui/ToggleButtonClickEventArgs.h"

#include <any>
#include <string>

namespace Engine {
class Button;
class Image;
class Text;
} // namespace Engine

namespace Orvalis::UserInterface {

// A button that is selected or not, showing a background sprite for each state, with a picture,
// a description and an optional second picture and label.
class ToggleButtonController : public Engine::Component {
public:
    using ClickHandler = Engine::EventHandler<ToggleButtonClickEventArgs, ToggleButtonController>;

    std::string IdentificationString;
    // An empty sprite name leaves the background as it is.
    std::string UnselectedBackgroundSprite;
    std::string SelectedBackgroundSprite;
    Engine::Image* ContentSpriteImage = nullptr;
    Engine::SceneObject* DescriptiveText = nullptr;
    Engine::SceneObject* SecondarySprite = nullptr;
    Engine::SceneObject* SecondarySpriteLabel = nullptr;
    bool ClickAlwaysSelects = true;
    // Whatever the owner maps to this toggle; not saved with the template.
    std::any MappedObject;

    void DescribeFields(Engine::FieldVisitor& fields) override;

    // Runs once.
    void Init();
    void SetSelected(bool isSelected);
    void OnClick();
    // The handler runs after the toggle has taken the tap, so it sees the new state.
    void SetButtonClickListener(ClickHandler handler, ToggleButtonClickEventArgs args);
    void ClearButtonClickListeners();
    void SetContentSprite(const std::string& contentSprite);
    void SetDescriptiveText(const std::string& description);
    void SetSecondarySpriteVisible(bool visible);
    void SetSecondarySpriteLabelVisible(bool visible);
    void SetSecondarySpriteAndLabelVisible(bool visible);
    void SetSecondarySpriteLabelText(const std::string& text);

    [[nodiscard]] bool IsSelected() const { return isSelected; }
    Engine::Button* GetButton() const { return button; }

protected:
    void Awake() override;

private:
    bool initialized = false;
    Engine::Button* button = nullptr;
    Engine::Image* buttonImage = nullptr;
    Engine::Text* descriptiveLabel = nullptr;
    bool isSelected = false;
};

} // namespace Orvalis::UserInterface
