/*
 * Edits one line of UTF-8 text while the field has focus. Update passes each typed character to
 * Type, which filters it and changes the end of the text; ShowText then copies the result to the
 * text component and toggles the placeholder. Activating records the start time that drives the
 * caret blink, and deactivating hands the text to the listeners.
 */
#include "engine/ui/InputField.h"

#include "engine/input/Input.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"

#include <cmath>

namespace Engine {
namespace {

// UTF-8 continuation bytes have the form 10xxxxxx, so keeping the top two bits leaves 0x80.
bool IsContinuationByte(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// Counts the bytes that start a character: "é" is C3 A9, and A9 is skipped, giving 1.
size_t CharacterCount(const std::string& text) {
    size_t count = 0;
    for (char c : text) {
        count += IsContinuationByte(c) ? 0 : 1;
    }
    return count;
}

// Calls visit with each whole UTF-8 character of text.
template <typename Visit> void ForEachCharacter(std::string_view text, Visit visit) {
    size_t begin = 0;
    while (begin < text.size()) {
        size_t end = begin + 1;
        while (end < text.size() && IsContinuationByte(text[end])) {
            ++end;
        }
        visit(text.substr(begin, end - begin));
        begin = end;
    }
}

// Drops the trailing continuation bytes, then the lead byte, so that no partial character stays
// behind.
void RemoveLastCharacter(std::string& text) {
    while (!text.empty() && IsContinuationByte(text.back())) {
        text.pop_back();
    }
    if (!text.empty()) {
        text.pop_back();
    }
}

} // namespace

void InputField::DescribeFields(FieldVisitor& fields) {
    fields.Field("text", text);
    fields.Reference("textComponent", textComponent);
    fields.Reference("placeholder", placeholder);
    fields.Field("characterLimit", characterLimit);
    fields.Field("contentType", contentType, INPUT_CONTENT_TYPE_NAMES);
    onEndEdit.persistent.Describe(fields, "onEndEdit");
    onEndEdit.persistent.Describe(fields, "onEndEdit");
}

void InputField::Awake() {
    ShowText();
}

void InputField::Update() {
    if (!focused) {
        return;
    }
    bool ended = false;
    ForEachCharacter(Input().TypedText(), [&](std::string_view character) {
        // The visitor cannot stop the loop, so characters after a line end are skipped here and
        // dropped.
        if (ended) {
            return;
        }
        if (character == "\n" || character == "\r") {
            ended = true;
            return;
        }
        Type(character);
    });
    ShowText();
    if (ended) {
        DeactivateInputField();
    }
}

void InputField::OnDisable() {
    DeactivateInputField();
}

void InputField::SetText(const std::string& value) {
    text.clear();
    ForEachCharacter(value, [&](std::string_view character) {
        if (!IsFull()) {
            text += character;
        }
    });
    ShowText();
}

bool InputField::IsFull() const {
    return characterLimit > 0 && CharacterCount(text) >= static_cast<size_t>(characterLimit);
}

void InputField::Type(std::string_view character) {
    // Handled before the limit check, so a full field can still be shortened.
    if (character == "\b") {
        RemoveLastCharacter(text);
        return;
    }
    const char first = character.front();
    if (character.size() == 1 && static_cast<unsigned char>(first) < 0x20) {
        return;
    }
    if (contentType == InputContentType::IntegerNumber) {
        const bool digit = first >= '0' && first <= '9';
        // A minus is taken only as the first character: "-5" can be typed, but a "-" after "5" is
        // dropped.
        const bool leadingMinus = first == '-' && text.empty();
        if (character.size() != 1 || (!digit && !leadingMinus)) {
            return;
        }
    }
    if (!IsFull()) {
        text += character;
    }
}

void InputField::ActivateInputField() {
    if (focused || !IsInteractable()) {
        return;
    }
    focused = true;
    focusedSince = Time().RealtimeSinceStartup();
}

void InputField::DeactivateInputField() {
    if (!focused) {
        return;
    }
    // Cleared before the listeners run, so a listener that calls this again returns at once
    // instead of ending the edit twice.
    focused = false;
    ShowText();
    onEndEdit.Invoke(this, InputFieldEditArgs{text});
}

bool InputField::IsInteractable() const {
    return CanvasGroup::IsInteractable(Owner());
}

bool InputField::CaretVisible() const {
    if (!focused) {
        return false;
    }
    const float since = Time().RealtimeSinceStartup() - focusedSince;
    // 2.3 seconds after focusing leaves 0.3, caret on; 2.7 leaves 0.7, caret off.
    return std::fmod(since, 1.0f) < 0.5f;
}

void InputField::ShowText() {
    if (textComponent != nullptr) {
        textComponent->SetText(text);
    }
    if (placeholder != nullptr && placeholder->Owner().ActiveSelf() != text.empty()) {
        placeholder->Owner().SetActive(text.empty());
    }
}

} // namespace Engine
