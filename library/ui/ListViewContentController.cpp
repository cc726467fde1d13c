/*
 * Builds a list by duplicating a template row and moving each copy one step further along the
 * list's axis. CreateNewListViewItem runs Prepare on first use, reads the canvas scale, clones and
 * places the row, records it in items and resizes the container; a tap on the row's button then
 * travels through OnListViewItemSelected to ListViewItemSelectedEvent. The number of entries in
 * items decides where the next row goes, and sizeDelta follows the same count, so ClearContent
 * resets both together.
 */
#include "library/ui/ListViewContentController.h"

#include "engine/Log.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "library/ui/TransformMoves.h"

namespace Orvalis::UserInterface {

void ListViewContentController::DescribeFields(Engine::FieldVisitor& fields) {
    fields.Reference("ListViewItemTemplate", ListViewItemTemplate);
    fields.Reference("ListViewContainer", ListViewContainer);
    fields.Field("IsHorizontal", IsHorizontal);
    fields.Field("Spacing", Spacing);
}

void ListViewContentController::Start() {
    Prepare();
}

// The flag makes this run once, whichever of Start and CreateNewListViewItem comes first; a later
// Start therefore leaves sizeDelta alone.
void ListViewContentController::Prepare() {
    if (prepared) {
        return;
    }
    prepared = true;
    sizeDelta = {0.0f, 0.0f};
    if (ListViewItemTemplate != nullptr) {
        ListViewItemTemplate->SetActive(false);
    }
    SetCanvasScalar();
    if (ListViewContainer == nullptr) {
        Engine::Log::Error("ListViewContentController: ListViewContainer is not set in list view " +
                           Owner().Name());
    }
}

void ListViewContentController::SetCanvasScalar() {
    const Engine::CanvasScaler* scaler =
        ListViewItemTemplate != nullptr
            ? ListViewItemTemplate->GetComponentInParent<Engine::CanvasScaler>(true)
            : nullptr;
    canvasScaleFactor = TransformMoves::CanvasScaleFactor(scaler, Input());
}

ListViewContentController::Row*
ListViewContentController::CreateNewListViewItem(std::optional<Engine::Color> col) {
    Prepare();
    if (ListViewItemTemplate == nullptr) {
        Engine::Log::Error("ListViewContentController: ListViewItemTemplate is not set in list view " +
                           Owner().Name());
        return nullptr;
    }
    SetCanvasScalar();
    Engine::SceneObject& row = GetScene().Instantiate(*ListViewItemTemplate);
    if (auto* rect = ListViewItemTemplate->GetComponent<Engine::RectTransform>()) {
        const Engine::Vector2 size = rect->Size();
        const auto n = static_cast<float>(items.size());
        // The copy starts at the template's position and moves n steps. With height 40, Spacing 10
        // and scale 1, the third row (n = 2) goes down 100 and the content height becomes 50 * 3 -
        // 10 = 140, as no gap follows the last row. The move is scaled by the canvas, the size is
        // not.
        if (IsHorizontal) {
            TransformMoves::TranslateInOwnAxes(row, {(size.x + Spacing) * canvasScaleFactor * n, 0.0f, 0.0f});
            sizeDelta.x = (size.x + Spacing) * (n + 1.0f) - Spacing;
        } else {
            TransformMoves::TranslateInOwnAxes(row,
                                               {0.0f, -(size.y + Spacing) * canvasScaleFactor * n, 0.0f});
            sizeDelta.y = (size.y + Spacing) * (n + 1.0f) - Spacing;
        }
    }
    if (auto* image = row.GetComponent<Engine::Image>(); image != nullptr && col.has_value()) {
        image->SetColor(*col);
    }
    // Prepare deactivated the template, so its copy has to be switched on here.
    row.SetActive(true);
    auto element = std::make_shared<Row>(row);
    items.push_back(element);
    if (auto* button = row.GetComponent<Engine::Button>()) {
        button->OnClick().AddListener([this, element](Engine::Button*, const Engine::ButtonClickArgs&) {
            OnListViewItemSelected(element.get());
        });
    }
    if (ListViewContainer != nullptr) {
        if (auto* container = ListViewContainer->GetComponent<Engine::RectTransform>()) {
            container->SetSizeDelta(sizeDelta);
        }
    }
    return element.get();
}

// Destroys the row objects while items still gives access to their hosts. The next row then lands
// on the template's position again.
void ListViewContentController::ClearContent() {
    for (const auto& item : items) {
        GetScene().Destroy(item->Host());
    }
    items.clear();
    sizeDelta = {0.0f, 0.0f};
}

void ListViewContentController::OnListViewItemSelected(Row* row) {
    ListViewItemSelectedEvent.Invoke(this, row);
}

} // namespace Orvalis::UserInterface
