/*
 * Loads one scene from JSON text and checks that the components come out with the values written
 * there. It covers plain fields, enum names, hex colours and references between objects, and it
 * also checks the layout in pixels that follows from the canvas settings. At the end it writes the
 * scene back out and looks for one of the loaded fields.
 */
#include "engine/ui/DisplayComponentTypes.h"

#include "engine/camera/Camera.h"
#include "engine/rendering/WorldText.h"
#include "engine/scene/Scene.h"
#include "engine/serialization/SceneFile.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

namespace Engine {
namespace {

TEST(DisplayComponentTypesTest, ASceneFileBuildsCameraWorldTextAndAUserInterface) {
    // Has to come before LoadText, which finds components by the type names in the text.
    DisplayComponentTypes::Register();
    Scene scene;
    // References are written as an object path, then # and a component type. The ScrollRect names
    // Content before the text has described that object, so references have to work when they
    // point ahead.
    SceneFile::LoadText(scene, R"({"objects": [
        {"name": "Main Camera", "position": [0, 0, -10],
         "components": [{"type": "Camera", "orthographicSize": 6.5, "backgroundColor": "#8FD3FF"}]},
        {"name": "PiDisplay", "components": [{"type": "WorldText", "text": "3.", "alignment": "Right"}]},
        {"name": "Canvas", "components": [{"type": "Canvas"},
            {"type": "CanvasScaler", "referenceResolution": [540, 960], "matchWidthOrHeight": 1}],
         "children": [
            {"name": "List", "components": [{"type": "RectTransform", "sizeDelta": [200, 300]}, {"type": "Image"},
                {"type": "ScrollRect", "content": "Canvas/List/Content#RectTransform", "horizontal": true}],
             "children": [{"name": "Content", "components": [{"type": "RectTransform",
                 "anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1], "sizeDelta": [0, 500]}]}]},
            {"name": "NameField", "components": [{"type": "RectTransform", "anchoredPosition": [0, -200]},
                {"type": "Image", "sprite": "input_field"},
                {"type": "InputField", "characterLimit": 12, "contentType": "IntegerNumber",
                 "textComponent": "Canvas/NameField/Text#Text"}],
             "children": [{"name": "Text", "components": [{"type": "RectTransform"},
                 {"type": "Text", "fontSize": 30, "alignment": "Left", "bold": true}]}]},
            {"name": "Play", "components": [{"type": "RectTransform"}, {"type": "Image", "color": "#FF9F1C"},
                {"type": "Button", "pressedSprite": "button_pressed", "interactable": false}]}]}]})",
                        "ui.json");

    EXPECT_FLOAT_EQ(scene.Find("Main Camera")->GetComponent<Camera>()->OrthographicSize(), 6.5f);
    EXPECT_EQ(scene.Find("PiDisplay")->GetComponent<WorldText>()->alignment, TextAlignment::Right);
    ScrollRect& scroll = *scene.Find("Canvas/List")->GetComponent<ScrollRect>();
    EXPECT_EQ(scroll.content, scene.Find("Canvas/List/Content")->GetComponent<RectTransform>());
    EXPECT_TRUE(scroll.horizontal);
    // The canvas scale is 2, from matching a height of 1920 to 960. List is 400 x 600 pixels
    // around the centre, so it spans x 340..740 and y 660..1260. Content stretches to that width
    // and hangs from the top edge with a height of 500 * 2 = 1000, which puts its bottom at 260.
    EXPECT_EQ(scroll.content->ScreenRect(), (Rect{340, 260, 400, 1000}));
    InputField& field = *scene.Find("Canvas/NameField")->GetComponent<InputField>();
    EXPECT_EQ(field.contentType, InputContentType::IntegerNumber);
    EXPECT_EQ(field.textComponent->alignment, TextAlignment::Left);
    // Font size 30 times the canvas scale of 2.
    EXPECT_FLOAT_EQ(field.textComponent->PixelFontSize(), 60.0f);
    // The offset of -200 is scaled too: 960 - 400 = 560, with y counted upwards.
    EXPECT_EQ(field.GetComponent<RectTransform>()->ScreenRect().Center(), (Vector2{540, 560}));
    Button& play = *scene.Find("Canvas/Play")->GetComponent<Button>();
    EXPECT_FALSE(play.Interactable());
    EXPECT_EQ(play.TargetImage()->GetColor(), Color::FromHex("#FF9F1C"));

    // The text searched for has no space after its colon, so this check relies on the dump being
    // compact.
    const std::string dump = SceneFile::Dump(scene).dump();
    EXPECT_NE(dump.find("\"pressedSprite\":\"button_pressed\""), std::string::npos);
}

} // namespace
} // namespace Engine
