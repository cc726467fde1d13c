/*
 * Sets the height of each cloud as it enters the scene, working from its template's height and the
 * size of the main camera.
 */
#include "game/background/CloudLayerController.h"

#include "engine/Log.h"
#include "engine/camera/Camera.h"
#include "engine/scene/Scene.h"

namespace Zintra {

void CloudLayerController::DescribeFields(Engine::FieldVisitor& fields) {
    fields.Field("defaultOrthographicSize", defaultOrthographicSize);
}

void CloudLayerController::OnObjectAddedToScene(
    const Orvalis::Gaming2D::ScrollingBackground::ScrollingBackgroundDisplayedLayerObject& dlo) {
    if (dlo.InUseIndex < 0 || dlo.InUseIndex >= static_cast<int>(InUseLayerObjectList.size())) {
        Engine::Log::Error("InUseIndex for background layer object out of range - cloud layer controller.");
        return;
    }
    const Engine::Camera* camera = Engine::Camera::Main(GetScene());
    // Without a main camera the scale factor becomes 1 and the cloud lands at its template's
    // height.
    const float size = camera != nullptr ? camera->OrthographicSize() : defaultOrthographicSize;
    const float templateHeight =
        InUseLayerObjectList[static_cast<size_t>(dlo.InUseIndex)]->OriginalPosition.y;
    Engine::SceneObject& cloud = *dlo.displayedInstance;
    Engine::Vector3 position = cloud.Position();
    // With a default size of 5, a template height of 4 and a camera size of 10, this gives 10 - 1
    // * 2 = 8: the gap to the top grows from 1 to 2.
    position.y = size - (defaultOrthographicSize - templateHeight) * (size / defaultOrthographicSize);
    cloud.SetPosition(position);
    cloud.SetRotation(0.0f);
}

} // namespace Zintra
