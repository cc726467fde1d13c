#pragma once

#include <string>

namespace Engine {
class Settings;
}

namespace Orvalis::Persistence {

// The scrambling of the preferences files: one key and rotation count for every
// record file, another pair for the bulk file. They are settings, and the same
// values must be used to write and to read, or every save becomes unreadable.
struct PreferencesKeys {
    std::string DEFAULT_XOR;
    int DEFAULT_CIRC = 0;
    std::string XORSTRING;
    int CIRC = 0;
    std::string BULKSAVEFILENAME;

    // Throws std::runtime_error when a setting is missing, a key is empty or a
    // count negative: a set-up error, found before any file is touched.
    static PreferencesKeys FromSettings(const Engine::Settings& settings);
};

} // namespace Orvalis::Persistence
