/*
 * Reads the scrambling keys, rotation counts and bulk file name from the settings, throwing an
 * error that names the first unusable one.
 */
#include "library/persistence/PreferencesKeys.h"

#include "engine/Settings.h"

#include <stdexcept>

namespace Orvalis::Persistence {

namespace {

std::string KeySetting(const Engine::Settings& settings, const std::string& name) {
    std::string value = settings.GetString(name);
    if (value.empty()) {
        throw std::runtime_error("Setting \"" + name + "\" must not be empty.");
    }
    return value;
}

int CountSetting(const Engine::Settings& settings, const std::string& name) {
    int value = settings.GetInt(name);
    // Zero is accepted; -1 is the first value refused.
    if (value < 0) {
        throw std::runtime_error("Setting \"" + name + "\" must not be negative.");
    }
    return value;
}

} // namespace

// Braced initializers run in the order written, so with several bad settings the topmost is
// reported and no partly filled result is returned.
PreferencesKeys PreferencesKeys::FromSettings(const Engine::Settings& settings) {
    return PreferencesKeys{
        .DEFAULT_XOR = KeySetting(settings, "DEFAULT_XOR"),
        .DEFAULT_CIRC = CountSetting(settings, "DEFAULT_CIRC"),
        .XORSTRING = KeySetting(settings, "XORSTRING"),
        .CIRC = CountSetting(settings, "CIRC"),
        .BULKSAVEFILENAME = KeySetting(settings, "BULKSAVEFILENAME"),
    };
}

} // namespace Orvalis::Persistence
