/*
 * Shows short text lines that wait in a queue, appear at a start position, push older lines away,
 * fade and return their text objects to a pool. DisplayMessage queues a line and
 * DisplayMessagesRoutine carries it through placing, showing and ageing; DisplayMessageNow skips
 * the queue and leaves the ageing to the routine. They share the queued, placing and in-use lists,
 * and a line being placed is in the first two at once. The routine ends when nothing is queued or
 * shown, and the next request starts it again. SetDisplayMessageSettings has to succeed before a
 * message is accepted.
 */
#include "library/ui/DisplayMessageManager.h"

#include "engine/Log.h"
#include "engine/scene/Scene.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Text.h"
#include "library/ui/TransformMoves.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace Orvalis::UserInterface {

DisplayMessageManager* DisplayMessageManager::instance = nullptr;

DisplayMessageManager::~DisplayMessageManager() {
    // Another manager may have become the instance since, and its pointer has to survive this
    // one's end.
    if (instance == this) {
        instance = nullptr;
    }
}

DisplayMessageManager& DisplayMessageManager::Instance(Engine::Scene& scene) {
    // The cached manager serves one scene; a call with a different scene searches again and
    // initialises what it finds.
    if (instance == nullptr || &instance->GetScene() != &scene) {
        DisplayMessageManager* found = scene.FindObjectOfType<DisplayMessageManager>();
        if (found == nullptr) {
            Engine::Log::Error("DisplayMessageManager: a DisplayMessageManager must exist in the scene.");
            throw std::runtime_error("DisplayMessageManager instance does not exist.");
        }
        instance = found;
        found->Init();
    }
    return *instance;
}

void DisplayMessageManager::DescribeFields(Engine::FieldVisitor& fields) {
    fields.Reference("displayMessageLabel", displayMessageLabel);
    fields.Reference("UICanvas", UICanvas);
}

void DisplayMessageManager::Init() {
    if (UICanvas == nullptr) {
        constexpr const char* message = "UICanvas not set in DisplayMessageManager.";
        Engine::Log::Error(message);
        throw std::runtime_error(message);
    }
    // Computed here and not refreshed later. Until Init has run the factor is 0, and new lines
    // would not push older ones at all.
    spaceScaleFactor =
        TransformMoves::CanvasScaleFactor(UICanvas->GetComponent<Engine::CanvasScaler>(), Input());
}

void DisplayMessageManager::SetDisplayMessageSettings(float displaySeconds, int maxLines,
                                                      float marginBetweenLines, float fadeTime,
                                                      int directionToMoveTextOnAdditonalLines) {
    // A label that fails this test leaves the earlier settings in force.
    if (displayMessageLabel == nullptr || displayMessageLabel->GetComponent<Engine::Text>() == nullptr) {
        Engine::Log::Error("DisplayMessageManager: displayMessageLabel is not set or has no Text component.");
        return;
    }
    messageDisplaySeconds = displaySeconds;
    messageMaxLines = maxLines;
    messageMarginBetweenLines = marginBetweenLines;
    messageFadeTime = fadeTime;
    messageDirectionWhenLinesAdded = directionToMoveTextOnAdditonalLines;
    messageStartPosition = displayMessageLabel->Position();
    displayMessageLabel->SetActive(false);
    // The template joins the pool once. On a later call it may be carrying a line, and pooling it
    // again would hand one object to two lines.
    if (!templatePooled) {
        availableLabelInstances.push_back(displayMessageLabel);
        templatePooled = true;
    }
    messageSettingsSet = true;
}

void DisplayMessageManager::DisplayMessage(const std::string& message) {
    DisplayMessage(message, messageDisplaySeconds, messageFadeTime, 0.0f);
}

// The single number is a delay, not a duration: DisplayMessage(text, 2.0f) waits two seconds and
// then shows for the default time.
void DisplayMessageManager::DisplayMessage(const std::string& message, float delay) {
    DisplayMessage(message, messageDisplaySeconds, messageFadeTime, delay);
}

void DisplayMessageManager::DisplayMessage(const std::string& message, float displayDuration,
                                           float fadeDuration) {
    DisplayMessage(message, displayDuration, fadeDuration, 0.0f);
}

void DisplayMessageManager::DisplayMessage(const std::string& message, float displayDuration,
                                           float fadeDuration, float delayTime) {
    const Line line = MakeLine(message, displayDuration, fadeDuration, delayTime);
    if (line == nullptr) {
        return;
    }
    // Queued before the routine starts, because the routine ends at once when it finds both lists
    // empty.
    queuedLabelInstances.push_back(line);
    if (!routineRunning) {
        StartRoutine(DISPLAY_ROUTINE, DisplayMessagesRoutine());
    }
}

void DisplayMessageManager::DisplayMessageNow(const std::string& message, float displayDuration,
                                              float fadeDuration) {
    const Line line = MakeLine(message, displayDuration, fadeDuration, 0.0f);
    if (line == nullptr) {
        return;
    }
    // Lines told to fade before they ever showed would only come up over the answer to fade away.
    const auto fadedUnshown = [](const Line& queued) { return queued->isFading; };
    for (const Line& queued : queuedLabelInstances) {
        if (fadedUnshown(queued)) {
            queued->textObject->SetActive(false);
            ReturnToPool(*queued->textObject);
        }
    }
    // A line being placed is also in the queue, so it has to leave both lists. Left in placing, it
    // would be shown by the routine although its object is back in the pool.
    std::erase_if(placing, fadedUnshown);
    std::erase_if(queuedLabelInstances, fadedUnshown);
    PlaceAtStart(*line);
    // The push comes before the insertion, so the new line does not move itself.
    PushShownLinesFor(*line);
    inUseLabelInstances.insert(inUseLabelInstances.begin(), line);
    // The routine ages and removes it like any other line.
    if (!routineRunning) {
        StartRoutine(DISPLAY_ROUTINE, DisplayMessagesRoutine());
    }
}

DisplayMessageManager::Line DisplayMessageManager::MakeLine(const std::string& message, float displayDuration,
                                                            float fadeDuration, float delayTime) {
    if (!messageSettingsSet) {
        Engine::Log::Error(
            "DisplayMessageManager: SetDisplayMessageSettings must be called before DisplayMessage.");
        return nullptr;
    }
    Engine::SceneObject* object = nullptr;
    if (!availableLabelInstances.empty()) {
        object = availableLabelInstances.front();
        availableLabelInstances.erase(availableLabelInstances.begin());
    } else {
        // The pool grows on demand: a clone is made when no object is free, and it joins the pool
        // when its line is removed.
        object = &GetScene().Instantiate(*displayMessageLabel);
    }
    auto line = std::make_shared<DisplayMessageSettings>();
    line->textObject = object;
    line->label = object->GetComponent<Engine::Text>();
    // A pooled object may still be transparent from the fade of its last line.
    SetOpacity(*line, 1.0f);
    line->label->SetText(message);
    // The delay counts from this moment. For a queued line the routine resets the time on placing,
    // so its display duration does not include the wait.
    line->displayStartTime = Now();
    line->displayDelayTime = delayTime;
    line->displayDuration = displayDuration;
    line->fadeDuration = fadeDuration;
    return line;
}

void DisplayMessageManager::PlaceAtStart(DisplayMessageSettings& line) {
    // Makes room for one line: with messageMaxLines 3 and three shown, the oldest goes and two
    // stay. The empty test ends the loop for a limit of 0 or less, where the new line is still
    // placed.
    while (!inUseLabelInstances.empty() && static_cast<int>(inUseLabelInstances.size()) >= messageMaxLines) {
        RemoveFromScreen(inUseLabelInstances.back());
    }
    Engine::SceneObject& object = *line.textObject;
    object.SetPosition(messageStartPosition);
    object.SetRotation(0.0f);
    object.SetActive(true);
    object.SetAsLastSibling();
}

void DisplayMessageManager::PushShownLinesFor(const DisplayMessageSettings& line) {
    const float height = line.label->RenderedHeight();
    Engine::Log::Debug("DisplayMessageManager: message height " + std::to_string(height));
    // Height 30, margin 10 and scale 0.5 give a push of 20; a direction of -1 turns it into -20.
    const float push = (height + messageMarginBetweenLines) *
                       static_cast<float>(messageDirectionWhenLinesAdded) * spaceScaleFactor;
    for (const Line& shown : inUseLabelInstances) {
        TransformMoves::TranslateInOwnAxes(*shown->textObject, {0.0f, push, 0.0f});
    }
}

Engine::Routine DisplayMessageManager::DisplayMessagesRoutine() {
    routineRunning = true;
    // These refer to members so that DisplayMessageNow can withdraw a line between frames. They
    // are cleared because deactivation may have ended the last run halfway.
    std::vector<Line>& toPlace = placing;
    std::vector<Line>& toRemove = removing;
    toPlace.clear();
    toRemove.clear();
    while (true) {
        if (inUseLabelInstances.empty() && queuedLabelInstances.empty()) {
            routineRunning = false;
            co_return;
        }
        // Placing: due lines go to the start position, invisible for a frame while laid out.
        for (const Line& line : queuedLabelInstances) {
            // The comparison is strict and Now moves in fixed steps, so a line with delay 0 is
            // placed one step after its request at the earliest.
            if (!(Now() - line->displayStartTime > line->displayDelayTime) ||
                std::find(toPlace.begin(), toPlace.end(), line) != toPlace.end()) {
                continue;
            }
            PlaceAtStart(*line);
            line->displayStartTime = Now();
            SetOpacity(*line, 0.0f);
            // The line stays in the queue until the ageing step, where BeginFadeAllMessages can
            // still reach it during the wait.
            toPlace.push_back(line);
        }
        // Reset just before the wait, so that a true value afterwards means a fade was asked for
        // while these lines were invisible.
        fadeAll = false;
        co_await Engine::NextFrame{};

        // Showing: each new line pushes the older ones away by its own height.
        for (const Line& line : toPlace) {
            SetOpacity(*line, 1.0f);
            PushShownLinesFor(*line);
            if (fadeAll) {
                // Moving the start back by the display duration puts the line at the beginning of
                // its fade, still fully opaque.
                line->displayStartTime = Now() - line->displayDuration;
                line->isFading = true;
            }
            inUseLabelInstances.insert(inUseLabelInstances.begin(), line);
        }
        toPlace.clear();

        // Ageing.
        for (const Line& line : inUseLabelInstances) {
            const float age = Now() - line->displayStartTime;
            std::erase(queuedLabelInstances, line);
            if (line->isFading && age < line->displayDuration) {
                // The age above was taken before this change, so the fade shows from the next pass
                // on. A pass spans two frames, one for each wait.
                line->displayStartTime = Now() - line->displayDuration;
            }
            if (age >= line->displayDuration) {
                // With a duration of 5 and a fade of 3, an age of 6.5 gives 1 - 1.5 / 3 = 0.5, and
                // the line is removed once its age exceeds 8. A fade of 0 skips the division and
                // hides the line at once.
                const float opacity = line->fadeDuration > 0.0f
                                          ? 1.0f - (age - line->displayDuration) / line->fadeDuration
                                          : 0.0f;
                SetOpacity(*line, std::max(0.0f, opacity));
            }
            if (age > line->displayDuration + line->fadeDuration) {
                toRemove.push_back(line);
            }
        }
        // Removal waits until here because RemoveFromScreen erases from the list that the loop
        // above walks.
        for (const Line& line : toRemove) {
            RemoveFromScreen(line);
        }
        toRemove.clear();
        co_await Engine::NextFrame{};
    }
}

void DisplayMessageManager::OnDisable() {
    // Deactivation ends the routine; the next request starts it again.
    routineRunning = false;
}

void DisplayMessageManager::BeginFadeAllMessages() {
    for (const Line& line : inUseLabelInstances) {
        line->isFading = true;
    }
    // Queued lines are marked too: they start to fade as soon as they come up, unless
    // DisplayMessageNow discards them first.
    for (const Line& line : queuedLabelInstances) {
        line->isFading = true;
    }
    fadeAll = true;
}

void DisplayMessageManager::ClearAllMessages() {
    // Queued lines are left alone and still come up in their turn.
    for (const Line& line : inUseLabelInstances) {
        line->textObject->SetActive(false);
        ReturnToPool(*line->textObject);
    }
    inUseLabelInstances.clear();
}

void DisplayMessageManager::BringAllMessagesToForeground() {
    for (const Line& line : inUseLabelInstances) {
        line->textObject->SetAsLastSibling();
    }
}

float DisplayMessageManager::Opacity(const DisplayMessageSettings& line) {
    return line.label->GetColor().a;
}

float DisplayMessageManager::Now() const {
    const double step = Time().FixedDeltaTime();
    const double now = Time().RealtimeAsDouble();
    if (step <= 0.0) {
        return static_cast<float>(now);
    }
    // The tolerance keeps a time that lands on a step boundary from rounding down a whole step.
    return static_cast<float>(std::floor(now / step + 1e-6) * step);
}

void DisplayMessageManager::ReturnToPool(Engine::SceneObject& object) {
    // An object listed twice would be given to two lines at the same time.
    if (std::find(availableLabelInstances.begin(), availableLabelInstances.end(), &object) ==
        availableLabelInstances.end()) {
        availableLabelInstances.push_back(&object);
    }
}

void DisplayMessageManager::RemoveFromScreen(const Line& line) {
    // The argument may refer to an element of inUseLabelInstances, as it does in PlaceAtStart. The
    // copy keeps the line alive and the compared value stable while that list is erased.
    const Line keep = line;
    keep->textObject->SetActive(false);
    ReturnToPool(*keep->textObject);
    std::erase(inUseLabelInstances, keep);
}

void DisplayMessageManager::SetOpacity(DisplayMessageSettings& line, float opacity) {
    Engine::Color color = line.label->GetColor();
    color.a = opacity;
    line.label->SetColor(color);
}

} // namespace Orvalis::UserInterface
