#pragma once

#include "engine/scene/Component.h"

#include <string>

namespace Engine {
class Text;
}

namespace Zintra::App {

// The behaviour of the demo scene, which shows the engine at work without the game: the play button
// counts its taps, digit keys are echoed, the name field greets, the back key clears. Everything it
// says goes to the "StatusText" label.
class DemoController : public Engine::Component {
public:
    // Makes the class and its OnPlay method known to scene files.
    static void RegisterType();

    void DescribeFields(Engine::FieldVisitor& fields) override;

    // Bound to the play button in the scene file.
    void OnPlay();

protected:
    void Start() override;
    void Update() override;

private:
    void Say(const std::string& text);

    Engine::Text* status = nullptr;
    int plays = 0;
    std::string digits;
};

} // namespace Zintra::App
