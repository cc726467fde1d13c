/*
 * Gathers the registrations the game scene depends on and runs them in one go: component types,
 * calls that templates make by name, and the controller's settings. A template's call arrives with
 * a text argument, which is parsed and range-checked here before the controller's method runs. The
 * controller itself therefore sees just numbers that passed those checks.
 */
#include "game/GameComponentTypes.h"

#include "engine/Log.h"
#include "engine/serialization/ComponentRegistry.h"
#include "engine/ui/PersistentCallRegistry.h"
#include "game/AvatarComponentTypes.h"
#include "game/ZintraController.h"
#include "game/background/GameBackgroundComponentTypes.h"
#include "game/customization/CustomizationComponentTypes.h"
#include "game/screens/QuibFriendListPanelController.h"
#include "game/screens/QuibTopScoresPanelController.h"
#include "game/sound/SoundComponentTypes.h"
#include "library/online/PlayFabManager.h"

#include <charconv>
#include <optional>
#include <string>

namespace Zintra {

namespace {
// A template's argument as a whole number; a malformed one is logged and the call skipped.
std::optional<int> WholeNumber(const std::string& argument, const char* method) {
    int value = 0;
    const auto [end, error] = std::from_chars(argument.data(), argument.data() + argument.size(), value);
    // The end must be reached as well: "12a" parses as 12 but stops at the "a", so it is refused.
    // Empty text and numbers too large for an int come back as errors.
    if (error != std::errc() || end != argument.data() + argument.size()) {
        Engine::Log::Error(std::string("ZintraController: ") + method + " needs a whole number, not \"" +
                           argument + "\".");
        return std::nullopt;
    }
    return value;
}

void RegisterTemplateCalls() {
    // Lets the calls be registered once per process, however often Register runs.
    static bool registered = false;
    if (registered) {
        return;
    }
    registered = true;
    Engine::PersistentCallRegistry::Register<ZintraController>(
        "OnNumberEntry", [](ZintraController& controller, const std::string& argument) {
            // Numbers outside -1 to 9 are dropped without a log entry; only text that is no whole
            // number is logged.
            if (auto digit = WholeNumber(argument, "OnNumberEntry"); digit && *digit >= -1 && *digit <= 9) {
                controller.OnNumberEntry(*digit);
            }
        });
    Engine::PersistentCallRegistry::Register<ZintraController>(
        "OnDistanceRaceSelected", [](ZintraController& controller, const std::string& argument) {
            // Zero and below are dropped because GameReset would read them as a race of the
            // greatest length.
            if (auto length = WholeNumber(argument, "OnDistanceRaceSelected"); length && *length > 0) {
                controller.OnDistanceRaceSelected(*length);
            }
        });
    Engine::PersistentCallRegistry::Register<ZintraController>(
        "OnQuibCharacterNameChange", [](ZintraController& controller, const std::string& /*argument*/) {
            controller.OnQuibCharacterNameChange();
        });
    Engine::PersistentCallRegistry::Register<ZintraController>(
        "OnUnPauseRaceSelected", [](ZintraController& controller, const std::string& /*argument*/) {
            controller.OnUnPauseRaceSelected();
        });
}
} // namespace

void GameComponentTypes::Register(const Engine::Settings& settings,
                                  const std::filesystem::path& assetFolder) {
    GameBackgroundComponentTypes::Register();
    CustomizationComponentTypes::Register(settings, assetFolder);
    AvatarComponentTypes::Register();
    SoundComponentTypes::Register();
    Engine::ComponentRegistry::Register<ZintraController>("ZintraController");
    Engine::ComponentRegistry::Register<Orvalis::Cloud::PlayfabIntegration::PlayFabManager>("PlayFabManager");
    Engine::ComponentRegistry::Register<QuibTopScoresPanelController>("QuibTopScoresPanelController");
    Engine::ComponentRegistry::Register<QuibFriendListPanelController>("QuibFriendListPanelController");
    RegisterTemplateCalls();
    // Must happen before the game scene loads: the controller's Awake throws when it has no
    // settings.
    ZintraController::UseSettings(settings);
}

} // namespace Zintra
