/*
 * Tests a text field from focus to the end of an edit. The fixture builds a field with a text and
 * a placeholder label and collects the text of each finished edit in a list, so the tests can
 * check both what was entered and how often an edit ended. Typing goes through the scene's input
 * and takes effect in the frame that follows.
 */
#include "engine/ui/InputField.h"

#include "UiTestScene.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Engine {
namespace {

class InputFieldTest : public ::testing::Test {
protected:
    InputFieldTest() {
        SceneObject& object = ui.AddRect("NameField", nullptr, {200, 50}).Owner();
        object.AddComponent<Image>();
        field = &object.AddComponent<InputField>();
        field->textComponent = &ui.AddRect("Text", &object, {200, 50}).Owner().AddComponent<Text>();
        field->placeholder = &ui.AddRect("Placeholder", &object, {200, 50}).Owner().AddComponent<Text>();
        field->OnEndEdit().AddListener(InputFieldEditEvent::Handler(
            [this](InputField*, const InputFieldEditArgs& args) { ended.push_back(args.text); }));
        ui.Frame();
    }

    void Type(const std::string& text) {
        ui.scene.Input().TypeText(text);
        ui.Frame();
    }

    TestSupport::UiTestScene ui;
    InputField* field = nullptr;
    std::vector<std::string> ended;
};

TEST_F(InputFieldTest, ATapFocusesTypingFillsItAndEnterEndsTheEdit) {
    // Typing before any tap has to leave the field empty, as only a focused field takes text.
    Type("ignored");
    EXPECT_EQ(field->GetText(), "") << "not focused yet";
    ui.Tap({540, 960});
    EXPECT_TRUE(field->IsFocused());
    EXPECT_TRUE(field->CaretVisible());
    Type("Quib");
    EXPECT_EQ(field->textComponent->GetText(), "Quib");
    EXPECT_FALSE(field->placeholder->Owner().ActiveSelf());
    // Quib becomes Quiby, the two backspaces leave Qui, the i makes Quii, and the line break ends
    // the edit without becoming part of the text.
    Type("y\b\bi\n");
    EXPECT_EQ(ended, (std::vector<std::string>{"Quii"}));
    EXPECT_FALSE(field->IsFocused());
}

TEST_F(InputFieldTest, ATapElsewhereEndsTheEditOnce) {
    ui.Tap({540, 960});
    Type("7");
    ui.Tap({100, 100});
    // The field has already lost focus here, so a second tap outside must not report the edit
    // again.
    ui.Tap({100, 100});
    EXPECT_EQ(ended, (std::vector<std::string>{"7"}));
}

TEST_F(InputFieldTest, ContentTypeAndLimitFilterWhatIsTyped) {
    struct Case {
        InputContentType type;
        int limit;
        std::string typed;
        std::string kept;
    };
    // A limit of 0 means no limit. The integer type keeps a minus only at the front. The accented
    // letter takes two bytes in UTF-8, so the limit of 2 counts characters, not bytes, and a
    // backspace removes the whole letter. The tab is dropped.
    for (const Case& c : {Case{InputContentType::IntegerNumber, 0, "-12a3-4.5", "-12345"},
                          Case{InputContentType::Standard, 3, "abcdef", "abc"},
                          Case{InputContentType::Standard, 2, "\xC3\xA9\xC3\xA9\xC3\xA9", "\xC3\xA9\xC3\xA9"},
                          Case{InputContentType::Standard, 0, "a\tb\xC3\xA9\b", "ab"}}) {
        field->SetText("");
        field->contentType = c.type;
        field->characterLimit = c.limit;
        field->ActivateInputField();
        Type(c.typed);
        EXPECT_EQ(field->GetText(), c.kept) << c.typed;
        field->DeactivateInputField();
    }
    field->characterLimit = 4;
    field->SetText("Quibble");
    EXPECT_EQ(field->GetText(), "Quib") << "code is held to the limit too";
}

TEST_F(InputFieldTest, HidingAFocusedFieldEndsItsEdit) {
    ui.Tap({540, 960});
    Type("5");
    field->Owner().SetActive(false);
    // No frame runs after hiding, so the edit has to end within SetActive itself.
    EXPECT_EQ(ended, (std::vector<std::string>{"5"}));
}

} // namespace
} // namespace Engine
