#pragma once

#include <nlohmann/json.hpp>

#include <functional>
#include <map>
#include <string>

namespace Platform::Headless {

// What `print panels`, `print messages` and `print state` report. The game registers a probe for
// each topic once the part of it that owns the answer exists; until then a topic prints its
// empty form.
class AutomationProbes {
public:
    using Probe = std::function<nlohmann::ordered_json()>;

    void Register(const std::string& topic, Probe probe) { probes[topic] = std::move(probe); }
    // One JSON object: the probe's answer, or {"<topic>": null} with no probe.
    nlohmann::ordered_json Report(const std::string& topic) const;

private:
    std::map<std::string, Probe> probes;
};

} // namespace Platform::Headless
