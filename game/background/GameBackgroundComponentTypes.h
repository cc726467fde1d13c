#pragma once

namespace Zintra {

// Registers the game's own background layers (and the library's) with the ComponentRegistry under
// their class names, so the world's scene file can build them. Safe to call more than once.
class GameBackgroundComponentTypes {
public:
    static void Register();
};

} // namespace Zintra
