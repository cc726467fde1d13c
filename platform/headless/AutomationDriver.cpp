/*
 * Plays a script against the scene by feeding simulated input and stepping frames of fixed length.
 * Run reads a line, has it parsed and passes the command to Execute, which sets input state and
 * then runs frames so that the scene can react to it. Failures travel up as exceptions, and Run
 * turns them into a message and an exit code. A script that ends without an error or a stop is
 * settled first; then the pause and quit hooks go out. Simulated time moves by one step a frame,
 * while Settle measures its limit in real time.
 */
#include "platform/headless/AutomationDriver.h"

#include "engine/core/Utf8.h"
#include "engine/input/Input.h"
#include "engine/rendering/WorldText.h"
#include "engine/scene/Scene.h"
#include "engine/serialization/SceneFile.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiQueries.h"

#include <chrono>
#include <cmath>
#include <fstream>
#include <istream>
#include <ostream>
#include <string>
#include <thread>

namespace Platform::Headless {

namespace {

// Names outside the listed ones are read as a digit from their first character, so the name must
// not be empty. The f keys rely on F5 to F8 being consecutive: "f7" gives '7' - '5' = 2, hence F5
// + 2.
Engine::KeyCode KeyNamed(const std::string& name) {
    if (name == "space") {
        return Engine::KeyCode::Space;
    }
    if (name == "back") {
        return Engine::KeyCode::Back;
    }
    if (name == "f5" || name == "f6" || name == "f7" || name == "f8") {
        return static_cast<Engine::KeyCode>(static_cast<int>(Engine::KeyCode::F5) + (name[1] - '5'));
    }
    return Engine::Input::DigitKey(name[0] - '0');
}

} // namespace

// A rate of zero or less falls back to DEFAULT_FPS, because the step length is later computed by
// dividing by it.
AutomationDriver::AutomationDriver(Engine::Scene& scene, std::ostream& out, std::ostream& err,
                                   int framesPerSecond)
    : scene(scene), out(out), err(err), framesPerSecond(framesPerSecond > 0 ? framesPerSecond : DEFAULT_FPS) {
}

int AutomationDriver::Run(std::istream& script) {
    std::string line;
    int lineNumber = 0;
    int exitCode = Done;
    bool stopped = false;
    while (std::getline(script, line)) {
        ++lineNumber;
        try {
            std::optional<AutomationCommand> command = AutomationCommand::Parse(line);
            // Stop comes from `quit`, which has already settled, or from the application asking to
            // quit; either way the settling after the loop is skipped.
            if (command && Execute(*command) == Flow::Stop) {
                stopped = true;
                break;
            }
        } catch (const AutomationScriptError& error) {
            err << "script line " << lineNumber << ": " << error.what() << ": " << line << "\n";
            exitCode = BadCommand;
            break;
        } catch (const AutomationFailure& failure) {
            err << "script line " << lineNumber << ": " << failure.what() << "\n";
            exitCode = failure.exitCode;
            break;
        }
    }
    if (exitCode == Done && !stopped) {
        // The end of a script settles, as `quit` does.
        try {
            Settle();
        } catch (const AutomationFailure& failure) {
            err << "end of script: " << failure.what() << "\n";
            exitCode = failure.exitCode;
        }
    }
    // Reached after a reported error too, so the scene still gets its hooks when a script breaks
    // off.
    Quit();
    out.flush();
    return exitCode;
}

// Returns Stop when the script must not go on and throws AutomationFailure when the command could
// not be carried out. Input set here takes effect through the frames run after it.
AutomationDriver::Flow AutomationDriver::Execute(const AutomationCommand& command) {
    Engine::Input& input = scene.Input();
    using Kind = AutomationCommand::Kind;
    switch (command.kind) {
    case Kind::Frames:
        RunFrames(command.frames);
        break;
    case Kind::Wait:
        // Rounds to the nearest frame and, unlike FramesFor, may give none: at 60 frames a second
        // 0.5 s is 30 frames, but 0.005 s is 0.
        RunFrames(static_cast<int>(std::lround(command.seconds * static_cast<float>(framesPerSecond))));
        break;
    case Kind::Tap: {
        auto button = Engine::UiQueries::FindTopmostButton(scene, command.name);
        if (!button) {
            throw AutomationFailure(MissingTarget,
                                    "no visible, interactable button named \"" + command.name + "\"");
        }
        TapAt(button->center.x, button->center.y);
        break;
    }
    case Kind::Touch: {
        // Script coordinates are those of a screenshot: origin top-left, y down.
        Engine::Vector2 at{command.x, static_cast<float>(input.ScreenHeight()) - command.y};
        // With a screen 720 pixels high, a script y of 100 arrives here as 620. The release gets a
        // frame of its own, so the scene sees the touch end before the next command.
        input.SetTouch(true, at);
        RunFrames(FramesFor(command.seconds));
        input.SetTouch(false, at);
        RunFrames(1);
        break;
    }
    case Kind::Key:
        input.PressKey(KeyNamed(command.name));
        RunFrames(1);
        break;
    case Kind::Type:
        for (char digit : command.text) {
            input.PressKey(Engine::Input::DigitKey(digit - '0'));
            // At least one frame passes after each digit, which is what sets this apart from
            // Burst.
            RunFrames(FramesFor(command.seconds));
        }
        break;
    case Kind::Burst:
        // All between two frames, as a fast typist's rolled keys land.
        for (char digit : command.text) {
            input.PressKey(Engine::Input::DigitKey(digit - '0'));
        }
        RunFrames(1);
        break;
    case Kind::Input: {
        auto field = Engine::UiQueries::FindTopmostInputField(scene, command.name);
        if (!field) {
            throw AutomationFailure(MissingTarget, "no visible input field named \"" + command.name + "\"");
        }
        TapAt(field->center.x, field->center.y);
        // TapAt has already run its two frames, so a field that reacts to the tap has had time to
        // take the focus. Without this check the text would be typed at something else or nothing.
        if (!field->element->IsFocused()) {
            throw AutomationFailure(Failed, "input field \"" + command.name + "\" did not take the focus");
        }
        // Erase what is there as a player would, then type and press Enter.
        input.TypeText(std::string(field->element->GetText().size(), '\b') + command.text + "\n");
        // The erasing, the new text and the Enter all arrive before this one frame. There is one
        // backspace per byte of the old text, so multi-byte characters get more than one each.
        RunFrames(1);
        break;
    }
    case Kind::Print:
        if (command.name == "text") {
            PrintText(command.text);
        } else {
            // A report never ends the run over a stray byte in a text it quotes.
            out << probes.Report(command.name).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace)
                << "\n";
        }
        break;
    case Kind::Screenshot:
        Screenshot(command.name);
        break;
    case Kind::Dump:
        Dump(command.name);
        break;
    case Kind::Settle:
        Settle();
        break;
    case Kind::Quit:
        // Only settles; the hooks are sent by Run once it sees Stop.
        Settle();
        return Flow::Stop;
    }
    return scene.App().QuitRequested() ? Flow::Stop : Flow::Continue;
}

// Ends early once the application asks to quit, so fewer frames than count may run. A count of
// zero or less does nothing.
void AutomationDriver::RunFrames(int count) {
    const float step = 1.0f / static_cast<float>(framesPerSecond);
    for (int i = 0; i < count && !scene.App().QuitRequested(); ++i) {
        scene.RunFrame(step);
    }
}

// Never less than one frame, so a press is seen even with a time of 0. At 60 frames a second 0.1 s
// gives 6.
int AutomationDriver::FramesFor(float seconds) const {
    return std::max(1, static_cast<int>(std::lround(seconds * static_cast<float>(framesPerSecond))));
}

// Takes the scene's own coordinates, without the flip that Touch needs. Press and release each get
// a frame, since otherwise the release would replace the press before any frame saw it.
void AutomationDriver::TapAt(float x, float y) {
    scene.Input().SetTouch(true, {x, y});
    RunFrames(1);
    scene.Input().SetTouch(false, {x, y});
    RunFrames(1);
}

// An unknown name is reported, not treated as a failure: "text" stays null and "active" is left
// out. An object without any text component also prints null, but with "active". The input field
// is asked first, so its own text wins over a label below it.
void AutomationDriver::PrintText(const std::string& name) {
    nlohmann::ordered_json report;
    report["name"] = name;
    report["text"] = nullptr;
    if (Engine::SceneObject* object = scene.FindObjectNamed(name)) {
        report["active"] = object->ActiveInHierarchy();
        // Typed or loaded text may hold stray bytes; they are printed as \xHH rather than failing.
        if (auto* field = object->GetComponent<Engine::InputField>()) {
            report["text"] = Engine::Utf8::EscapeStrayBytes(field->GetText());
        } else if (auto* text = object->GetComponentInChildren<Engine::Text>(true)) {
            report["text"] = Engine::Utf8::EscapeStrayBytes(text->GetText());
        } else if (auto* label = object->GetComponentInChildren<Engine::WorldText>(true)) {
            report["text"] = Engine::Utf8::EscapeStrayBytes(label->Text());
        }
    }
    out << report.dump() << "\n";
}

void AutomationDriver::Dump(const std::filesystem::path& file) {
    std::ofstream stream(file);
    stream << Engine::SceneFile::Dump(scene).dump(2, ' ', false, nlohmann::json::error_handler_t::replace)
           << "\n";
    // A file that could not be opened leaves the stream failed, so this check after writing
    // catches that as well.
    if (!stream) {
        throw AutomationFailure(Failed, "could not write " + file.string());
    }
}

void AutomationDriver::Screenshot(const std::filesystem::path& file) {
    // An empty std::function would throw its own exception when called, which Run does not catch.
    if (!screenshotWriter) {
        throw AutomationFailure(Failed, "this build has no renderer for screenshots");
    }
    if (!screenshotWriter(scene, file)) {
        throw AutomationFailure(Failed, "could not write the screenshot " + file.string());
    }
}

// Returns without running a frame when nothing is pending. The limit is checked between frames, so
// one long frame can overrun it.
void AutomationDriver::Settle() {
    const float step = 1.0f / static_cast<float>(framesPerSecond);
    Engine::MainThreadDispatcher& dispatcher = scene.Dispatcher();
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::duration<double>(settleLimitSeconds);
    while (dispatcher.HasPendingWork(step) && !scene.App().QuitRequested()) {
        if (std::chrono::steady_clock::now() > deadline) {
            throw AutomationFailure(
                Unsettled, "settle: work from other threads (the backend) did not settle within " +
                               std::to_string(static_cast<int>(settleLimitSeconds)) + " s of real time");
        }
        scene.RunFrame(step);
        // Nothing posted yet: the answer is still on its way, so wait for it rather than spin.
        if (dispatcher.PendingCount() == 0 && dispatcher.HasPendingWork(0.0)) {
            // Each pass also advances simulated time by a step, so the pause limits how far the
            // scene runs ahead while it waits.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
}

void AutomationDriver::Quit() {
    if (quitSent) {
        return;
    }
    // Set before the hooks run, so a repeated call, even from within a hook, sends nothing twice.
    quitSent = true;
    scene.SendApplicationPause(true);
    scene.SendApplicationQuit();
}

} // namespace Platform::Headless
