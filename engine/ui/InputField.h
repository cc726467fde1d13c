#pragma once

#include "engine/scene/Component.h"
#include "engine/ui/UiEvent.h"

#include <array>
#include <string>
#include <string_view>

namespace Engine {

class InputField;
class Text;

enum class InputContentType { Standard, IntegerNumber };
inline constexpr std::array<std::string_view, 2> INPUT_CONTENT_TYPE_NAMES{"Standard", "IntegerNumber"};

struct InputFieldEditArgs {
    std::string text;
};
using InputFieldEditEvent = UiEvent<InputFieldEditArgs, InputField>;

// A one-line text entry. A tap focuses it (see EventSystem); while focused it
// takes the text typed this frame from Input ('\b' deletes the last character,
// '\n' ends the edit). Ending the edit — Enter, a tap elsewhere, or
// DeactivateInputField — calls the end-of-edit listeners with the text.
// textComponent shows the text, placeholder is shown instead while it is empty.
// The character limit counts characters, not bytes; 0 means no limit.
class InputField : public Component {
public:
    Text* textComponent = nullptr;
    Text* placeholder = nullptr;
    int characterLimit = 0;
    InputContentType contentType = InputContentType::Standard;

    void DescribeFields(FieldVisitor& fields) override;

    [[nodiscard]] const std::string& GetText() const { return text; }
    // Sets the text as code does: cut to the character limit, no end-of-edit call.
    void SetText(const std::string& value);

    [[nodiscard]] bool IsFocused() const { return focused; }
    void ActivateInputField();
    // Ends the edit when focused.
    void DeactivateInputField();
    [[nodiscard]] bool IsInteractable() const;
    // Where typed text goes: always the end of the text, in bytes.
    [[nodiscard]] size_t CaretPosition() const { return text.size(); }
    // The caret blinks while focused, on for the first half of each second.
    [[nodiscard]] bool CaretVisible() const;

    InputFieldEditEvent& OnEndEdit() { return onEndEdit; }

protected:
    void Awake() override;
    void Update() override;
    void OnDisable() override;

private:
    void Type(std::string_view character);
    [[nodiscard]] bool IsFull() const;
    void ShowText();

    std::string text;
    bool focused = false;
    float focusedSince = 0.0f;
    InputFieldEditEvent onEndEdit;
};

} // namespace Engine
