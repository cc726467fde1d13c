/*
 * Checks a parsed JSON document and converts it into an AnimatorController, replacing names by
 * list indexes as it goes. Sections are read in order of dependence: parameters and clips first,
 * then the states that refer to them, then the default state and the transitions that refer to
 * states. Each object is checked for unknown fields before its values are read. The first fault
 * throws through Fail or RejectUnknownKeys, so a caller gets either a complete controller or none,
 * and Animator can use the stored indexes without checking them again.
 */
#include "engine/animation/AnimatorControllerReader.h"

#include "engine/animation/AnimatorControllerError.h"

#include <algorithm>
#include <array>
#include <utility>

namespace Engine {

using Json = nlohmann::json;

namespace {
// The spellings a track's "property" may have, matched exactly and with case. A new property needs
// a row here and a larger array size, as well as its cases in ReadProperty and WriteProperty of
// the Animator.
constexpr std::array<std::pair<std::string_view, AnimatedProperty>, 6> PROPERTY_NAMES{{
    {"position.x", AnimatedProperty::PositionX},
    {"position.y", AnimatedProperty::PositionY},
    {"rotation", AnimatedProperty::Rotation},
    {"scale.x", AnimatedProperty::ScaleX},
    {"scale.y", AnimatedProperty::ScaleY},
    {"sprite", AnimatedProperty::Sprite},
}};

// Turns a misspelt optional field into an error; otherwise "lop" for "loop" would silently leave
// the default in place. It looks at one level only, so each nested object needs its own call.
void RejectUnknownKeys(const Json& object, std::initializer_list<std::string_view> known,
                       const std::string& where, const std::string& fileName) {
    for (const auto& [key, value] : object.items()) {
        if (std::find(known.begin(), known.end(), key) == known.end()) {
            throw AnimatorControllerError(fileName, where + ": unknown field \"" + key + "\"");
        }
    }
}
} // namespace

// The order of the sections matters: an index is looked up in the lists filled so far, so a state
// read before the clips would find none of them. The order of the fields in the file itself is
// free.
AnimatorController AnimatorControllerReader::Read(const Json& document) {
    if (!document.is_object()) {
        Fail("expected a JSON object with \"states\"");
    }
    RejectUnknownKeys(document, {"parameters", "clips", "states", "defaultState", "transitions"}, "top level",
                      fileName);
    AnimatorController controller;
    if (const auto list = document.find("parameters"); list != document.end()) {
        ReadParameters(*list, controller);
    }
    if (const auto list = document.find("clips"); list != document.end()) {
        ReadClips(*list, controller);
    }
    // The only section that must be present. ReadStates also refuses an empty list, so the default
    // index 0 is valid when "defaultState" is absent.
    ReadStates(Require(document, "states", "top level"), controller);
    if (const auto name = document.find("defaultState"); name != document.end()) {
        const std::string state = Text(*name, "defaultState");
        // May store -1 for a moment, but Fail then throws and the local controller is dropped.
        controller.defaultState = controller.FindState(state);
        if (controller.defaultState < 0) {
            Fail("defaultState names no state \"" + state + "\"");
        }
    }
    if (const auto list = document.find("transitions"); list != document.end()) {
        ReadTransitions(*list, controller);
    }
    return controller;
}

// Shared loop over a section: checks that it is a list of objects with known fields, then hands
// each one to `read`. An empty list passes and calls nothing, so a section that needs entries must
// check that itself.
template <typename ReadEntry>
void AnimatorControllerReader::ForEachEntry(const Json& list, const std::string& what,
                                            std::initializer_list<std::string_view> known,
                                            ReadEntry read) const {
    if (!list.is_array()) {
        Fail(what + ": expected a list");
    }
    for (const Json& json : list) {
        if (!json.is_object()) {
            Fail(what + ": expected objects, found " + json.dump());
        }
        RejectUnknownKeys(json, known, what, fileName);
        read(json);
    }
}

// Always throws. The callers rely on this and go on as if the tested condition held, for example
// by dereferencing an iterator just checked.
void AnimatorControllerReader::Fail(const std::string& problem) const {
    throw AnimatorControllerError(fileName, problem);
}

// The reference points into `object`, so it is valid only while the document is alive and
// unchanged.
const Json& AnimatorControllerReader::Require(const Json& object, const char* key,
                                              const std::string& where) const {
    const auto found = object.find(key);
    if (found == object.end()) {
        Fail(where + ": missing \"" + key + "\"");
    }
    return *found;
}

// Integers and decimals both count as numbers, so 1 and 1.0 read the same. Text such as "1" is
// refused, not converted.
float AnimatorControllerReader::Number(const Json& value, const std::string& where) const {
    if (!value.is_number()) {
        Fail(where + ": expected a number, found " + value.dump());
    }
    return value.get<float>();
}

std::string AnimatorControllerReader::Text(const Json& value, const std::string& where) const {
    if (!value.is_string()) {
        Fail(where + ": expected text, found " + value.dump());
    }
    return value.get<std::string>();
}

// Each entry is appended in file order, and its position becomes the index that conditions, speed
// parameters and the Animator's values use.
void AnimatorControllerReader::ReadParameters(const Json& list, AnimatorController& controller) const {
    ForEachEntry(list, "parameters", {"name", "type", "default"}, [&](const Json& json) {
        AnimatorParameter parameter;
        parameter.name = Text(Require(json, "name", "parameter"), "parameter name");
        const std::string where = "parameter \"" + parameter.name + "\"";
        // Lookups by name return the first match, so a second parameter of the same name could
        // never be reached.
        if (controller.FindParameter(parameter.name) >= 0) {
            Fail(where + " is declared twice");
        }
        // The type is read before the default because it decides which kind of default is
        // accepted: a number for a float, true or false for a bool.
        const std::string type = Text(Require(json, "type", where), where + " type");
        if (type == "float") {
            parameter.type = AnimatorParameterType::Float;
            if (const auto value = json.find("default"); value != json.end()) {
                parameter.defaultValue = Number(*value, where + " default");
            }
        } else if (type == "bool") {
            parameter.type = AnimatorParameterType::Bool;
            if (const auto value = json.find("default"); value != json.end()) {
                if (!value->is_boolean()) {
                    Fail(where + " default: expected true or false");
                }
                // The same 1 or 0 that Animator::SetBool stores, so conditions test defaults and
                // set values alike.
                parameter.defaultValue = value->get<bool>() ? 1.0f : 0.0f;
            }
        } else {
            Fail(where + ": type must be \"float\" or \"bool\", not \"" + type + "\"");
        }
        controller.parameters.push_back(std::move(parameter));
    });
}

// A length of 0 is allowed and makes a still pose, since ApplyPose then samples at time 0. Without
// "tracks" the clip animates nothing, and its numeric values stay at rest.
void AnimatorControllerReader::ReadClips(const Json& list, AnimatorController& controller) const {
    ForEachEntry(list, "clips", {"name", "length", "tracks"}, [&](const Json& json) {
        AnimationClip clip;
        clip.name = Text(Require(json, "name", "clip"), "clip name");
        const std::string where = "clip \"" + clip.name + "\"";
        clip.length = Number(Require(json, "length", where), where + " length");
        if (clip.length < 0.0f) {
            Fail(where + ": the length cannot be negative");
        }
        if (const auto tracks = json.find("tracks"); tracks != json.end()) {
            if (!tracks->is_array()) {
                Fail(where + " tracks: expected a list");
            }
            for (const Json& track : *tracks) {
                clip.tracks.push_back(ReadTrack(track, where));
            }
        }
        controller.clips.push_back(std::move(clip));
    });
}

// `clipWhere` names the clip, for example clip "run", and the track's path is added to it once
// known, so a message leads to the exact track.
AnimationTrack AnimatorControllerReader::ReadTrack(const Json& json, const std::string& clipWhere) const {
    if (!json.is_object()) {
        Fail(clipWhere + ": expected track objects, found " + json.dump());
    }
    RejectUnknownKeys(json, {"path", "property", "keys"}, clipWhere + " track", fileName);
    AnimationTrack track;
    track.path = Text(Require(json, "path", clipWhere + " track"), clipWhere + " track path");
    const std::string where = clipWhere + " track \"" + track.path + "\"";
    const std::string property = Text(Require(json, "property", where), where + " property");
    // A linear search is enough for a table this small, and it happens only while loading.
    const auto named = std::find_if(PROPERTY_NAMES.begin(), PROPERTY_NAMES.end(),
                                    [&property](const auto& entry) { return entry.first == property; });
    if (named == PROPERTY_NAMES.end()) {
        Fail(where + ": unknown property \"" + property + "\"");
    }
    track.property = named->second;
    const Json& keys = Require(json, "keys", where);
    // At least one key is required, so a track read from a file gives a value for every time.
    if (!keys.is_array() || keys.empty()) {
        Fail(where + " keys: expected a list of [time, value] pairs");
    }
    float previous = 0.0f;
    for (const Json& key : keys) {
        if (!key.is_array() || key.size() != 2) {
            Fail(where + " keys: expected [time, value], found " + key.dump());
        }
        const float time = Number(key[0], where + " key time");
        // Sorted keys are what the binary search in AnimationTrack needs. The first key has
        // nothing to be compared with, so it may even have a negative time. Equal times are
        // allowed and make a jump: after [0.2, 5] and [0.2, 9], time 0.2 gives 9.
        if ((!track.keys.empty() || !track.spriteKeys.empty()) && time < previous) {
            Fail(where + " keys: times must not decrease");
        }
        previous = time;
        // Only one of the two lists is filled, chosen by the property. The value must be text for
        // a sprite and a number for the rest.
        if (track.property == AnimatedProperty::Sprite) {
            track.spriteKeys.push_back({time, Text(key[1], where + " sprite")});
        } else {
            track.keys.push_back({time, Number(key[1], where + " key value")});
        }
    }
    return track;
}

// Runs after the parameters and clips are complete, because both are stored here as indexes into
// the controller's lists.
void AnimatorControllerReader::ReadStates(const Json& list, AnimatorController& controller) const {
    // ForEachEntry would accept an empty list, but an animator needs a state to enter on loading.
    if (!list.is_array() || list.empty()) {
        Fail("states: expected a list of at least one state");
    }
    ForEachEntry(list, "states", {"name", "clip", "speed", "loop", "speedParameter"}, [&](const Json& json) {
        AnimatorState state;
        state.name = Text(Require(json, "name", "state"), "state name");
        const std::string where = "state \"" + state.name + "\"";
        // A second state of the same name could not be the target of a transition or of Play, as
        // both find the first.
        if (controller.FindState(state.name) >= 0) {
            Fail(where + " is declared twice");
        }
        const std::string clip = Text(Require(json, "clip", where), where + " clip");
        const auto found =
            std::find_if(controller.clips.begin(), controller.clips.end(),
                         [&clip](const AnimationClip& candidate) { return candidate.name == clip; });
        if (found == controller.clips.end()) {
            Fail(where + " names no clip \"" + clip + "\"");
        }
        // The position in the controller's clips, which Animator also uses to pick the row of
        // trackBindings. Clips are only appended, and all before this point, so it stays correct.
        state.clip = static_cast<int>(found - controller.clips.begin());
        if (const auto speed = json.find("speed"); speed != json.end()) {
            state.speed = Number(*speed, where + " speed");
        }
        if (const auto loop = json.find("loop"); loop != json.end()) {
            if (!loop->is_boolean()) {
                Fail(where + " loop: expected true or false");
            }
            state.loop = loop->get<bool>();
        }
        // Optional: when it is absent, speedParameter keeps its initial value, and StateRate
        // applies a factor only when that value differs from NO_PARAMETER.
        if (const auto scaling = json.find("speedParameter"); scaling != json.end()) {
            if (!scaling->is_object()) {
                Fail(where + " speedParameter: expected { \"name\", \"scale\", \"max\" }");
            }
            RejectUnknownKeys(*scaling, {"name", "scale", "max"}, where + " speedParameter", fileName);
            const std::string name =
                Text(Require(*scaling, "name", where + " speedParameter"), where + " speedParameter");
            state.speedParameter = controller.FindParameter(name);
            // The index is tested first, so an unknown name never reaches the list access. A bool
            // parameter is refused as well, since it cannot serve as a speed.
            if (state.speedParameter < 0 ||
                controller.parameters[static_cast<size_t>(state.speedParameter)].type !=
                    AnimatorParameterType::Float) {
                Fail(where + " speedParameter names no float parameter \"" + name + "\"");
            }
            if (const auto scale = scaling->find("scale"); scale != scaling->end()) {
                state.speedParameterScale = Number(*scale, where + " speedParameter scale");
            }
            // StateRate applies the cap only when it is above 0.
            if (const auto max = scaling->find("max"); max != scaling->end()) {
                state.speedParameterMax = Number(*max, where + " speedParameter max");
            }
        }
        controller.states.push_back(std::move(state));
    });
}

// Needs the states and parameters in place. File order is kept, because the Animator takes the
// first transition that applies.
void AnimatorControllerReader::ReadTransitions(const Json& list, AnimatorController& controller) const {
    // Finds the index of the state named under `key`. The word "any" is a wildcard only where
    // allowAny is set, as for "from"; as a "to" it is looked up like an ordinary state name.
    auto stateIndex = [&](const Json& json, const char* key, const std::string& where, bool allowAny) {
        const std::string name = Text(Require(json, key, where), where + " " + key);
        if (allowAny && name == "any") {
            return AnimatorTransition::ANY_STATE;
        }
        const int index = controller.FindState(name);
        if (index < 0) {
            Fail(where + " " + key + " names no state \"" + name + "\"");
        }
        return index;
    };
    ForEachEntry(list, "transitions", {"from", "to", "conditions", "exitTime", "duration"},
                 [&](const Json& json) {
                     AnimatorTransition transition;
                     transition.from = stateIndex(json, "from", "transition", true);
                     transition.to = stateIndex(json, "to", "transition", false);
                     // Indexing a const object needs the key to exist; the two stateIndex calls
                     // above have already made sure that both do and that they hold text.
                     const std::string where = "transition " + json["from"].get<std::string>() + " -> " +
                                               json["to"].get<std::string>();
                     if (const auto exit = json.find("exitTime"); exit != json.end()) {
                         // Counted in clip lengths, as NormalizedTime is: 1 waits for one full
                         // pass, and 0.5 for half of one.
                         transition.exitTime = Number(*exit, where + " exitTime");
                     }
                     if (const auto duration = json.find("duration"); duration != json.end()) {
                         transition.duration = Number(*duration, where + " duration");
                     }
                     if (const auto conditions = json.find("conditions"); conditions != json.end()) {
                         if (!conditions->is_array()) {
                             Fail(where + " conditions: expected a list");
                         }
                         for (const Json& condition : *conditions) {
                             transition.conditions.push_back(ReadCondition(condition, controller, where));
                         }
                     }
                     // With neither, ConditionsHold would be true at every check, and the source
                     // state would be left as soon as it was entered.
                     if (transition.conditions.empty() && !transition.exitTime) {
                         Fail(where + ": needs conditions or an exit time");
                     }
                     controller.transitions.push_back(std::move(transition));
                 });
}

// Reads one test of a parameter. The parameter's declared type decides which fields are allowed,
// so the type is looked up before the test itself.
AnimatorCondition AnimatorControllerReader::ReadCondition(const Json& json,
                                                          const AnimatorController& controller,
                                                          const std::string& where) const {
    if (!json.is_object()) {
        Fail(where + ": expected condition objects, found " + json.dump());
    }
    RejectUnknownKeys(json, {"parameter", "is", "greater", "less"}, where + " condition", fileName);
    const std::string name =
        Text(Require(json, "parameter", where + " condition"), where + " condition parameter");
    AnimatorCondition condition;
    condition.parameter = controller.FindParameter(name);
    if (condition.parameter < 0) {
        Fail(where + " condition names no parameter \"" + name + "\"");
    }
    const bool isBool =
        controller.parameters[static_cast<size_t>(condition.parameter)].type == AnimatorParameterType::Bool;
    const std::string subject = where + " condition on \"" + name + "\"";
    if (isBool) {
        const auto is = json.find("is");
        // With unknown fields already refused, a size of 2 means "parameter" and "is" alone, so
        // "greater" or "less" cannot slip in beside it.
        if (is == json.end() || !is->is_boolean() || json.size() != 2) {
            Fail(subject + ": a bool parameter is tested with \"is\": true or false");
        }
        condition.mode = is->get<bool>() ? AnimatorConditionMode::IsTrue : AnimatorConditionMode::IsFalse;
        return condition;
    }
    const auto greater = json.find("greater");
    const auto less = json.find("less");
    // The two absences are equal when both fields are missing or both are given, and either case
    // fails. The size check then rules out an extra "is".
    if ((greater == json.end()) == (less == json.end()) || json.size() != 2) {
        Fail(subject + ": a float parameter is tested with one of \"greater\" or \"less\"");
    }
    condition.mode = greater != json.end() ? AnimatorConditionMode::Greater : AnimatorConditionMode::Less;
    // Both tests are strict in the Animator: with "greater": 0.1, a value of exactly 0.1 does not
    // pass.
    condition.threshold = Number(greater != json.end() ? *greater : *less, subject);
    return condition;
}

} // namespace Engine
