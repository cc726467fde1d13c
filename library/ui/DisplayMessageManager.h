#pragma once

#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "library/ui/DisplayMessageSettings.h"

#include <memory>
#include <string>
#include <vector>

namespace Engine {
class Scene;
class SceneObject;
} // namespace Engine

namespace Orvalis::UserInterface {

// Short lines over the game that stay, fade and disappear. The newest line sits at the template's
// position and pushes older ones away by its height; at most messageMaxLines are kept, the oldest
// dropped first. Text objects are pooled, the template included, and never destroyed. Time is
// unscaled time as of the last fixed step, so the game's time scale does not stop messages.
class DisplayMessageManager : public Engine::Component {
public:
    using Line = std::shared_ptr<DisplayMessageSettings>;

    static constexpr const char* DISPLAY_ROUTINE = "DisplayMessagesRoutine";

    Engine::SceneObject* displayMessageLabel = nullptr;
    Engine::SceneObject* UICanvas = nullptr;

    ~DisplayMessageManager() override;

    // The manager of the scene, initialised on first use; throws std::runtime_error without one.
    static DisplayMessageManager& Instance(Engine::Scene& scene);

    void DescribeFields(Engine::FieldVisitor& fields) override;

    // Throws std::runtime_error when UICanvas is not set.
    void Init();
    void SetDisplayMessageSettings(float displaySeconds, int maxLines, float marginBetweenLines,
                                   float fadeTime, int directionToMoveTextOnAdditonalLines);
    void DisplayMessage(const std::string& message);
    void DisplayMessage(const std::string& message, float delay);
    void DisplayMessage(const std::string& message, float displayDuration, float fadeDuration);
    void DisplayMessage(const std::string& message, float displayDuration, float fadeDuration,
                        float delayTime);
    // A line that answers the player: on screen in this very frame, newest, pushing the others
    // away, instead of waiting its turn in the routine's placing step.
    void DisplayMessageNow(const std::string& message, float displayDuration, float fadeDuration);
    void BeginFadeAllMessages();
    void ClearAllMessages();
    void BringAllMessagesToForeground();

    // Lines on screen, newest first.
    const std::vector<Line>& InUseLabelInstances() const { return inUseLabelInstances; }
    const std::vector<Line>& QueuedLabelInstances() const { return queuedLabelInstances; }
    const std::vector<Engine::SceneObject*>& AvailableLabelInstances() const {
        return availableLabelInstances;
    }
    float SpaceScaleFactor() const { return spaceScaleFactor; }
    Engine::Vector3 MessageStartPosition() const { return messageStartPosition; }
    static float Opacity(const DisplayMessageSettings& line);

protected:
    void OnDisable() override;

private:
    Engine::Routine DisplayMessagesRoutine();
    // A pooled text object with the message, fully opaque; null before the settings are set.
    Line MakeLine(const std::string& message, float displayDuration, float fadeDuration, float delayTime);
    // Drops the oldest lines while the screen is full, then puts the line's object, shown, at the
    // start position on top of the others.
    void PlaceAtStart(DisplayMessageSettings& line);
    // Moves every line on screen away by the height of the line about to join them.
    void PushShownLinesFor(const DisplayMessageSettings& line);
    // Unscaled seconds since start, as of the last fixed-rate step.
    float Now() const;
    void ReturnToPool(Engine::SceneObject& object);
    void RemoveFromScreen(const Line& line);
    static void SetOpacity(DisplayMessageSettings& line, float opacity);

    static DisplayMessageManager* instance;

    float spaceScaleFactor = 0.0f;
    bool messageSettingsSet = false;
    float messageDisplaySeconds = 5.0f;
    int messageMaxLines = 3;
    float messageMarginBetweenLines = 10.0f;
    float messageFadeTime = 3.0f;
    int messageDirectionWhenLinesAdded = 1;
    bool templatePooled = false;
    std::vector<Engine::SceneObject*> availableLabelInstances;
    std::vector<Line> inUseLabelInstances;
    std::vector<Line> queuedLabelInstances;
    // The routine's working lists, kept between runs so showing lines allocates nothing once warm.
    std::vector<Line> placing;
    std::vector<Line> removing;
    Engine::Vector3 messageStartPosition;
    bool routineRunning = false;
    bool fadeAll = false;
};

} // namespace Orvalis::UserInterface
