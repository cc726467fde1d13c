#pragma once

#include <optional>
#include <string>
#include <vector>

namespace Engine {
class Random;
}

namespace Orvalis::Gaming2D::ScrollingBackground {

// One slot of a layer's pattern: which object to show and the room around it. The two
// centre-to-centre distances are derived by the layer that takes the pattern, from its spacing type
// and the object's measured edges.
struct ScrollingBackgroundSpacingDefinition {
    std::string BackgroundName;
    float leftSpace = 0.0f;
    float rightSpace = 0.0f;
    float leftCtoCSpace = 0.0f;
    float rightCtoCSpace = 0.0f;

    // instanceCount rounds of the names (split at "," and " ", empties dropped), each slot with a
    // random total room in [minSpace, maxSpace] split evenly between its sides. None when no name
    // remains.
    static std::optional<std::vector<ScrollingBackgroundSpacingDefinition>>
    CreateListRandomSpacing(const std::string& BackgroundNameCommaSeparatedList, int instanceCount,
                            float minSpace, float maxSpace, Engine::Random& random);
};

} // namespace Orvalis::Gaming2D::ScrollingBackground
