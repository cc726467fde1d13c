/*
 * Keeps a button's on or off state and shows it through the background sprite. Init looks up the
 * components on the same object and starts in the off state. Taps have an effect only once
 * SetButtonClickListener has connected them: it registers the state change first and the owner's
 * handler second. The remaining setters change the optional pictures and labels and do nothing
 * where a reference is not set.
 */
#include "library/ui/ToggleButtonController.h"

#include "engine/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Orvalis::UserInterface {

void ToggleButtonController::DescribeFields(Engine::FieldVisitor& fields) {
    fields.Field("IdentificationString", IdentificationString);
    fields.Field("UnselectedBackgroundSprite", UnselectedBackgroundSprite);
    fields.Field("SelectedBackgroundSprite", SelectedBackgroundSprite);
    fields.Reference("ContentSpriteImage", ContentSpriteImage);
    fields.Reference("DescriptiveText", DescriptiveText);
    fields.Reference("SecondarySprite", SecondarySprite);
    fields.Reference("SecondarySpriteLabel", SecondarySpriteLabel);
    fields.Field("ClickAlwaysSelects", ClickAlwaysSelects);
}

void ToggleButtonController::Awake() {
    Init();
}

void ToggleButtonController::Init() {
    if (initialized) {
        return;
    }
    // An owner may call Init before Awake does; the flag keeps the later call from resetting a
    // state or click mode set in between.
    initialized = true;
    ClickAlwaysSelects = true;
    isSelected = false;
    button = GetComponent<Engine::Button>();
    if (button == nullptr) {
        Engine::Log::Error("SelectableButtonController must be attached to a button.");
    }
    buttonImage = GetComponent<Engine::Image>();
    // Comes after the Image lookup, because it is what puts the unselected sprite on the
    // background.
    SetSelected(false);
    if (DescriptiveText != nullptr) {
        descriptiveLabel = DescriptiveText->GetComponent<Engine::Text>();
        if (descriptiveLabel == nullptr) {
            Engine::Log::Error("ToggleButtonController: DescriptiveText of " + Owner().Name() +
                               " has no Text component.");
        }
    }
}

// Changes state and sprite only and notifies nobody, so owners can call it while handling a
// selection.
void ToggleButtonController::SetSelected(bool selected) {
    isSelected = selected;
    const std::string& sprite = selected ? SelectedBackgroundSprite : UnselectedBackgroundSprite;
    if (buttonImage != nullptr && !sprite.empty()) {
        buttonImage->SetSprite(sprite);
    }
}

void ToggleButtonController::OnClick() {
    // With ClickAlwaysSelects two taps give on, on; without it they give on, off.
    SetSelected(ClickAlwaysSelects ? true : !isSelected);
}

void ToggleButtonController::SetButtonClickListener(ClickHandler handler, ToggleButtonClickEventArgs args) {
    if (button == nullptr) {
        return;
    }
    // Replaces whatever was listening on the button, so setting a handler twice does not flip the
    // state twice per tap. Listeners that others added to this button are lost too.
    button->OnClick().RemoveAllListeners();
    button->OnClick().AddListener([this] { OnClick(); });
    button->OnClick().AddListener(
        [this, handler = std::move(handler), args = std::move(args)] { handler(this, args); });
}

// Removes the toggle's own state change along with the owner's handler, so taps do nothing until a
// handler is set again.
void ToggleButtonController::ClearButtonClickListeners() {
    if (button != nullptr) {
        button->OnClick().RemoveAllListeners();
    }
}

void ToggleButtonController::SetContentSprite(const std::string& contentSprite) {
    if (ContentSpriteImage != nullptr) {
        ContentSpriteImage->SetSprite(contentSprite);
    }
}

void ToggleButtonController::SetDescriptiveText(const std::string& description) {
    // The label is found in Init, so text given before that is dropped.
    if (descriptiveLabel != nullptr) {
        descriptiveLabel->SetText(description);
    }
}

void ToggleButtonController::SetSecondarySpriteVisible(bool visible) {
    if (SecondarySprite != nullptr) {
        SecondarySprite->SetActive(visible);
    }
}

void ToggleButtonController::SetSecondarySpriteLabelVisible(bool visible) {
    if (SecondarySpriteLabel != nullptr) {
        SecondarySpriteLabel->SetActive(visible);
    }
}

void ToggleButtonController::SetSecondarySpriteAndLabelVisible(bool visible) {
    SetSecondarySpriteVisible(visible);
    SetSecondarySpriteLabelVisible(visible);
}

void ToggleButtonController::SetSecondarySpriteLabelText(const std::string& text) {
    if (SecondarySpriteLabel == nullptr) {
        return;
    }
    // Looked up on each call rather than kept from Init, so this works before Init as well.
    if (auto* label = SecondarySpriteLabel->GetComponent<Engine::Text>()) {
        label->SetText(text);
    } else {
        Engine::Log::Error("ToggleButtonController: the expected Text component was not found on " +
                           SecondarySpriteLabel->Name());
    }
}

} // namespace Orvalis::UserInterface
