#pragma once

#include "library/background/ScrollingBackgroundSpacingDefinition.h"

#include <string>
#include <vector>

namespace Engine {
class Random;
}

namespace Orvalis::Gaming2D::ScrollingBackground {

// A layer's pattern: the slots repeated periodically from MinX, never placed beyond MaxX, and how
// the layer scrolls (a parallax factor of the runner's movement plus its own drift).
class ScrollingBackgroundLayerDisplaySequence {
public:
    static constexpr int SPACINGTYPE_PERIODIC_CENTERTOCENTER = 0;
    static constexpr int SPACINGTYPE_PERIODIC_ENDTOEND = 1;

    // One slot per name, each with random room in [minSpace, maxSpace] drawn from random.
    ScrollingBackgroundLayerDisplaySequence(std::string Layer,
                                            const std::string& BackgroundNameCommaSeparatedList,
                                            float ScrollSpeed, float minSpace, float maxSpace,
                                            int spacingType, Engine::Random& random);

    [[nodiscard]] int GetNextBackgroundIndex(int index) const;
    [[nodiscard]] int GetPreviousBackgroundIndex(int index) const;

    std::string LayerName;
    std::vector<ScrollingBackgroundSpacingDefinition> backgroundDefList;
    float MinX = -100000.0f;
    float MaxX = 100000.0f;
    float ScrollSpeed = 1.0f;
    float AutoMoveSpeed = 0.0f;
    int SpacingType = SPACINGTYPE_PERIODIC_CENTERTOCENTER;
    bool isEasterEgg = false;
    bool ObjectCreationDestructionExternallyManaged = false;
};

} // namespace Orvalis::Gaming2D::ScrollingBackground
