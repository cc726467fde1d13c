#pragma once

#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimatorParameter.h"
#include "engine/animation/AnimatorState.h"
#include "engine/animation/AnimatorTransition.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// The states, parameters, transitions and clips an Animator plays, read from a JSON file:
//
//   { "parameters": [ { "name": "RunSpeed", "type": "float", "default": 0 },
//                     { "name": "IsFalling", "type": "bool" } ],
//     "clips": [ { "name": "run", "length": 0.4,
//                  "tracks": [ { "path": "Body/LegFront", "property": "rotation",
//                                "keys": [[0, 40], [0.2, -35], [0.4, 40]] },
//                              { "path": "Body/Face", "property": "sprite", "keys": [[0, "Open"]] } ] } ],
//     "states": [ { "name": "run", "clip": "run", "speed": 1, "loop": true,
//                   "speedParameter": { "name": "RunSpeed", "scale": 0.25, "max": 1 } } ],
//     "defaultState": "idle",
//     "transitions": [ { "from": "any", "to": "fall", "conditions": [ { "parameter": "IsFalling", "is": true
//     } ] },
//                      { "from": "idle", "to": "run", "conditions": [ { "parameter": "RunSpeed", "greater":
//                      0.1 } ] }, { "from": "fall", "to": "idle", "exitTime": 1, "conditions": [ ... ] } ] }
//
// Properties: "position.x", "position.y", "rotation" (degrees about z), "scale.x", "scale.y", "sprite"
// (of the object's SpriteRenderer). The default state is the first one unless named. Transitions are
// tried in file order.
class AnimatorController {
public:
    // Throws AnimatorControllerError naming fileName for any fault.
    static AnimatorController Parse(std::string_view text, const std::string& fileName);
    static AnimatorController Load(const std::filesystem::path& file);

    const std::string& FileName() const { return fileName; }
    const std::vector<AnimatorParameter>& Parameters() const { return parameters; }
    const std::vector<AnimationClip>& Clips() const { return clips; }
    const std::vector<AnimatorState>& States() const { return states; }
    const std::vector<AnimatorTransition>& Transitions() const { return transitions; }
    int DefaultState() const { return defaultState; }

    // Indexes, or -1 when absent.
    [[nodiscard]] int FindState(std::string_view name) const;
    [[nodiscard]] int FindParameter(std::string_view name) const;

private:
    friend class AnimatorControllerReader;

    std::string fileName;
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimationClip> clips;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;
    int defaultState = 0;
};

} // namespace Engine
