#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"

#include <string>
#include <vector>

namespace TestSupport {

// A component that writes "<object>.<hook>" into one shared list for every hook it receives.
class HookRecorder : public Engine::Component {
public:
    static std::vector<std::string>& Log() {
        static std::vector<std::string> log;
        return log;
    }
    // The log since the last call, then cleared.
    static std::vector<std::string> Take() {
        std::vector<std::string> taken;
        taken.swap(Log());
        return taken;
    }

protected:
    void Awake() override { Record("Awake"); }
    void OnEnable() override { Record("OnEnable"); }
    void Start() override { Record("Start"); }
    void Update() override { Record("Update"); }
    void OnDisable() override { Record("OnDisable"); }
    void OnDestroy() override { Record("OnDestroy"); }
    void OnApplicationPause(bool paused) override { Record(paused ? "Pause" : "Resume"); }
    void OnApplicationQuit() override { Record("Quit"); }

    void Record(const std::string& hook) { Log().push_back(Owner().Name() + "." + hook); }
};

} // namespace TestSupport
