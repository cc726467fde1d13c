/*
 * Answers a button, the digit keys, a text field and the back key, with each path ending in Say,
 * which puts the message on one label. RegisterType ties the names used in scene files to the
 * class and its method, so it has to run before such a scene is loaded. Start connects the name
 * field, and Update polls the keys.
 */
#include "app/zintra/DemoController.h"

#include "engine/input/Input.h"
#include "engine/scene/Scene.h"
#include "engine/serialization/ComponentRegistry.h"
#include "engine/serialization/FieldVisitor.h"
#include "engine/ui/InputField.h"
#include "engine/ui/PersistentCallRegistry.h"
#include "engine/ui/Text.h"

namespace Zintra::App {

void DemoController::RegisterType() {
    Engine::ComponentRegistry::Register<DemoController>("DemoController");
    Engine::PersistentCallRegistry::Register<DemoController>(
        "OnPlay", [](DemoController& demo, const std::string&) { demo.OnPlay(); });
}

void DemoController::DescribeFields(Engine::FieldVisitor& fields) {
    fields.Reference("status", status);
}

void DemoController::Start() {
    // When the object or its InputField is not there, the greeting is left out and the rest still
    // works.
    if (Engine::SceneObject* nameField = GetScene().Find("Canvas/Panel/NameField")) {
        if (auto* field = nameField->GetComponent<Engine::InputField>()) {
            // The listener holds this, so it must not fire once the component is gone.
            field->OnEndEdit().AddListener(Engine::InputFieldEditEvent::Handler(
                [this](Engine::InputField*, const Engine::InputFieldEditArgs& args) {
                    Say(args.text.empty() ? "Who are you?" : "Hello, <b>" + args.text + "</b>!");
                }));
        }
    }
}

void DemoController::Update() {
    // Digits pressed in the same frame are added in rising order, whichever key went down first.
    // The text grows until the back key clears it.
    for (int digit = 0; digit <= 9; ++digit) {
        if (Input().GetKeyDown(Engine::Input::DigitKey(digit))) {
            digits += static_cast<char>('0' + digit);
            Say("Typed " + digits);
        }
    }
    if (Input().GetKeyDown(Engine::KeyCode::Back)) {
        digits.clear();
        Say("Cleared");
    }
}

void DemoController::OnPlay() {
    ++plays;
    Say("Played " + std::to_string(plays) + (plays == 1 ? " time" : " times"));
}

void DemoController::Say(const std::string& text) {
    // Without a label the message is dropped, while the counts and digits are still kept.
    if (status != nullptr) {
        status->SetText(text);
    }
}

} // namespace Zintra::App
