#pragma once

#include "engine/core/Event.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"
#include "library/ui/PanelElementContentController.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Orvalis::UserInterface {

// A list of rows duplicated from a row template, stacked downwards (or to the right) under the
// template's parent, starting at its position; the scroll container grows to fit them and a tap
// on a row's button reports the row.
class ListViewContentController : public Engine::Component {
public:
    using Row = PanelSystem::PanelElementContentController;
    using ItemSelectedEvent = Engine::Event<Row*, ListViewContentController, ListViewContentController>;

    Engine::SceneObject* ListViewItemTemplate = nullptr;
    Engine::SceneObject* ListViewContainer = nullptr;
    bool IsHorizontal = false;
    float Spacing = 0.0f;

    ItemSelectedEvent ListViewItemSelectedEvent;

    void DescribeFields(Engine::FieldVisitor& fields) override;

    // The new row, or null without a row template.
    Row* CreateNewListViewItem(std::optional<Engine::Color> col = std::nullopt);
    void ClearContent();
    void SetCanvasScalar();
    void OnListViewItemSelected(Row* row);

    const std::vector<std::shared_ptr<Row>>& Items() const { return items; }
    const std::string& OptionalIdentificationTag() const { return optionalIdentificationTag; }
    void SetOptionalIdentificationTag(std::string tag) { optionalIdentificationTag = std::move(tag); }
    float CanvasScaleFactor() const { return canvasScaleFactor; }
    Engine::Vector2 SizeDelta() const { return sizeDelta; }

protected:
    void Start() override;

private:
    // What happens before the first frame, done at the latest when the first row is made, so a
    // list filled before its first frame is not reset afterwards.
    void Prepare();

    // Shared with the row's tap listener, which may outlive ClearContent until the row is gone.
    std::vector<std::shared_ptr<Row>> items;
    std::string optionalIdentificationTag;
    float canvasScaleFactor = 1.0f;
    Engine::Vector2 sizeDelta{0.0f, 0.0f};
    bool prepared = false;
};

} // namespace Orvalis::UserInterface
