/*
 * Answers a topic through its registered probe, or with an empty form: null for "state", an empty
 * array for any other topic, as in {"panels": []}.
 */
#include "platform/headless/AutomationProbes.h"

namespace Platform::Headless {

nlohmann::ordered_json AutomationProbes::Report(const std::string& topic) const {
    auto found = probes.find(topic);
    if (found != probes.end()) {
        return found->second();
    }
    nlohmann::ordered_json empty;
    empty[topic] = topic == "state" ? nlohmann::ordered_json() : nlohmann::ordered_json::array();
    return empty;
}

} // namespace Platform::Headless
