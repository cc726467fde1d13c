#pragma once

#include "engine/animation/AnimatorController.h"

#include <nlohmann/json.hpp>

#include <initializer_list>
#include <string>
#include <string_view>

namespace Engine {

// Turns the JSON of a controller file into an AnimatorController, checking every name it uses.
class AnimatorControllerReader {
public:
    explicit AnimatorControllerReader(std::string fileName) : fileName(std::move(fileName)) {}

    AnimatorController Read(const nlohmann::json& document);

private:
    // Checks that list is a list of objects with only known keys and reads each.
    template <typename ReadEntry>
    void ForEachEntry(const nlohmann::json& list, const std::string& what,
                      std::initializer_list<std::string_view> known, ReadEntry read) const;
    [[noreturn]] void Fail(const std::string& problem) const;
    const nlohmann::json& Require(const nlohmann::json& object, const char* key,
                                  const std::string& where) const;
    float Number(const nlohmann::json& value, const std::string& where) const;
    std::string Text(const nlohmann::json& value, const std::string& where) const;

    void ReadParameters(const nlohmann::json& list, AnimatorController& controller) const;
    void ReadClips(const nlohmann::json& list, AnimatorController& controller) const;
    AnimationTrack ReadTrack(const nlohmann::json& json, const std::string& where) const;
    void ReadStates(const nlohmann::json& list, AnimatorController& controller) const;
    void ReadTransitions(const nlohmann::json& list, AnimatorController& controller) const;
    AnimatorCondition ReadCondition(const nlohmann::json& json, const AnimatorController& controller,
                                    const std::string& where) const;

    std::string fileName;
};

} // namespace Engine
