#pragma once

#include "library/background/ScrollingBackgroundLayerController.h"

namespace Zintra {

// The cloud layer: clouds are placed for a camera of defaultOrthographicSize and keep their
// distance from the top of the screen in proportion to the camera size actually used.
class CloudLayerController
    : public Orvalis::Gaming2D::ScrollingBackground::ScrollingBackgroundLayerController {
public:
    float defaultOrthographicSize = 5.0f;

    void DescribeFields(Engine::FieldVisitor& fields) override;

protected:
    void OnObjectAddedToScene(
        const Orvalis::Gaming2D::ScrollingBackground::ScrollingBackgroundDisplayedLayerObject& dlo) override;
};

} // namespace Zintra
