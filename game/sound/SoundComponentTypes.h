#pragma once

namespace Zintra {

// Registers the game's sound components with the ComponentRegistry under their class names, so
// scene files can build them. Safe to call more than once.
class SoundComponentTypes {
public:
    static void Register();
};

} // namespace Zintra
