#pragma once

#include "library/background/ScrollingBackgroundLayerController.h"

namespace Zintra {

// The course's flags: each flag shows its course position divided by the flag spacing, that is,
// the number of the digit it stands for, on the world text label among its descendants.
class FlagLayerController
    : public Orvalis::Gaming2D::ScrollingBackground::ScrollingBackgroundLayerController {
protected:
    void OnObjectAddedToScene(
        const Orvalis::Gaming2D::ScrollingBackground::ScrollingBackgroundDisplayedLayerObject& dlo) override;
};

} // namespace Zintra
