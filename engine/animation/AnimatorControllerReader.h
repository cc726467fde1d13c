#pragma once

#include "engine/animation/AnimatorController.h"

#include <nlohmann/json.hpp>

#include <string>

namespace Engine {

// Turns the JSON of a controller file into an AnimatorController, checking every name it uses.
class AnimatorControllerReader {
public:
    explicit AnimatorControllerReader(std::string fileName) : fileName(std::move(fileName)) {}

    AnimatorController Read(const nlohmann::json& document);

private:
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
