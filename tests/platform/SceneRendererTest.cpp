/*
 * Builds small scenes, runs a frame, draws them in software and reads the pixels back. Most tests
 * go through Draw(), which uses the fixture's screenshot; those that count cached textures or
 * allocations keep a renderer and canvas of their own over several frames. World positions become
 * pixels at 20 per unit around the centre (50, 100), while UI rectangles are already in pixels
 * from the bottom-left. Sprites are plain coloured squares, so one probed pixel tells which object
 * is on top there.
 */
#include "platform/sdl/SceneRenderer.h"
#include "engine/camera/Camera.h"
#include "engine/rendering/SpriteRenderer.h"
#include "engine/rendering/WorldText.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "platform/sdl/SceneScreenshot.h"
#include "platform/sdl/SoftwareCanvas.h"
#include "tests/common/ProcessAllocations.h"
#include "tests/common/TempDirectory.h"
#include "tests/platform/PictureChecks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

namespace {

using namespace Engine;
using TestSupport::PictureChecks;

const std::filesystem::path FONTS = "/usr/share/fonts/truetype/dejavu";
const std::string BACKGROUND = "#336699";

// 100 x 200 pixels seeing 5 world units up and down: 20 pixels per unit, x from -2.5 to 2.5.
constexpr int WIDTH = 100;
constexpr int HEIGHT = 200;

// Writes the three sprites and hands the folder back, so that the call can stand inside the
// initialiser of `services`.
std::filesystem::path WriteSprites(const std::filesystem::path& folder) {
    for (const auto& [name, fill] :
         {std::pair{"red", "#FF0000"}, {"green", "#00FF00"}, {"blue", "#0000FF"}}) {
        // At 100 x 100 a picture covers one world unit, which is 20 x 20 pixels on the test
        // screen.
        std::ofstream(folder / (std::string(name) + ".svg"))
            << "<svg xmlns='http://www.w3.org/2000/svg' width='100' height='100'><rect width='100' "
               "height='100' "
               "fill='"
            << fill << "'/></svg>";
    }
    return folder;
}

class SceneRendererTest : public ::testing::Test {
protected:
    SceneRendererTest() {
        // The only place the picture's size is given to the scene; screenshot.Draw takes the scene
        // alone.
        scene.Input().SetScreenSize(WIDTH, HEIGHT);
        SceneObject& cameraObject = scene.CreateObject("Camera");
        // Ten units in front of the sprites' plane, looking towards larger z, so a greater z is
        // farther away.
        cameraObject.SetPosition({0.0f, 0.0f, -10.0f});
        Camera& camera = cameraObject.AddComponent<Camera>();
        camera.SetBackgroundColor(Color::FromHex(BACKGROUND));
    }

    // A frame drawn by a renderer of the test's own onto its own canvas.
    void DrawWith(Sdl::SceneRenderer& renderer, Sdl::SoftwareCanvas& canvas) {
        scene.RunFrame(1.0f / 60.0f);
        renderer.Render(scene, WIDTH, HEIGHT);
        SDL_RenderPresent(canvas.Renderer());
    }

    // The returned checks hold a reference to the screenshot's canvas, not a copy of its pixels.
    // Read everything needed from one picture before calling Draw() again.
    PictureChecks Draw() {
        scene.RunFrame(1.0f / 60.0f);
        screenshot.Draw(scene);
        return PictureChecks(*screenshot.Canvas());
    }

    // The scene object is named after the sprite; callers reach it through Owner() to scale or
    // hide it.
    SpriteRenderer& AddSprite(const std::string& sprite, Vector3 position, int sortingOrder = 0) {
        SceneObject& object = scene.CreateObject(sprite);
        object.SetPosition(position);
        SpriteRenderer& renderer = object.AddComponent<SpriteRenderer>();
        renderer.sprite = sprite;
        renderer.sortingOrder = sortingOrder;
        return renderer;
    }

    // Made on first use, so tests of the world alone have no canvas in their scene, and repeated
    // calls give the same parent.
    SceneObject& Canvas() {
        if (canvas == nullptr) {
            canvas = &scene.CreateObject("Canvas");
            // Inside the fixture the plain name means the method above, so the component needs its
            // namespace.
            canvas->AddComponent<Engine::Canvas>();
        }
        return *canvas;
    }

    // An element at a rectangle of its parent in pixels (the canvas has scale 1), from its bottom-left.
    SceneObject& AddElement(const std::string& name, SceneObject& parent, Rect area) {
        SceneObject& object = scene.CreateObject(name, &parent);
        RectTransform& rect = object.AddComponent<RectTransform>();
        // With both anchors on one point, the size delta is the whole size, and with the pivot at
        // zero the position is that of the element's own bottom-left corner. {0, 25, 100, 50}
        // therefore covers rows 25 to 75.
        rect.anchorMin = {0.0f, 0.0f};
        rect.anchorMax = {0.0f, 0.0f};
        rect.pivot = {0.0f, 0.0f};
        rect.SetSizeDelta({area.width, area.height});
        rect.SetAnchoredPosition({area.x, area.y});
        return object;
    }

    Image& AddImage(const std::string& name, SceneObject& parent, Rect area, const std::string& color) {
        Image& image = AddElement(name, parent, area).AddComponent<Image>();
        image.SetColor(Color::FromHex(color));
        return image;
    }

    // The order of these members matters: `services` writes the sprites into `folder` while it is
    // being initialised, and `screenshot` is built from `services`. They are destroyed in the
    // reverse order.
    TestSupport::TempDirectory folder;
    Sdl::RenderingServices services{WriteSprites(folder.Path()), FONTS};
    Scene scene;
    Sdl::SceneScreenshot screenshot{services};
    SceneObject* canvas = nullptr;
};

TEST_F(SceneRendererTest, FillsThePictureOfTheScreenSizeWithTheCameraBackground) {
    const PictureChecks picture = Draw();
    EXPECT_EQ(screenshot.Canvas()->Width(), WIDTH);
    EXPECT_EQ(screenshot.Canvas()->Height(), HEIGHT);
    EXPECT_EQ(picture.HexAt(0, 0), BACKGROUND);
    // The corner opposite to (0, 0), so the two probes together show that the fill reaches both
    // ends of the picture.
    EXPECT_EQ(picture.HexAt(WIDTH - 1, HEIGHT - 1), BACKGROUND);
}

TEST_F(SceneRendererTest, PlacesWorldSpritesThroughTheOrthographicCamera) {
    AddSprite("red", {0.0f, 0.0f, 0.0f});
    AddSprite("green", {1.0f, 2.0f, 0.0f}).Owner().SetLocalScale({0.5f, 0.5f, 1.0f});
    const PictureChecks picture = Draw();
    // One unit square at the origin: pixels 40..60 across, 90..110 up.
    EXPECT_EQ(picture.HexAt(41, 91), "#FF0000");
    // Probes lie a pixel or two inside the square and about three outside, so blended edge pixels
    // do not decide the result.
    EXPECT_EQ(picture.HexAt(58, 108), "#FF0000");
    EXPECT_EQ(picture.HexAt(37, 100), BACKGROUND);
    EXPECT_EQ(picture.HexAt(50, 113), BACKGROUND);
    // Half a unit at (1, 2): centred on pixel (70, 140), 10 pixels wide.
    EXPECT_EQ(picture.HexAt(70, 140), "#00FF00");
    // The small square spans 65 to 75 across, so 77 is just outside.
    EXPECT_EQ(picture.HexAt(77, 140), BACKGROUND);
}

// A pool's template waits hidden until a race shows it: its first appearance must rasterise nothing.
TEST_F(SceneRendererTest, AHiddenSpriteKeptToBeShownIsRasterisedAheadOneAFrame) {
    AddSprite("red", {0.0f, 0.0f, 0.0f});
    SpriteRenderer& later = AddSprite("green", {1.0f, 1.0f, 0.0f});
    later.readyWhileHidden = true;
    // Asks for a second texture at twice the size, besides the one for the sprite's own scale.
    later.readyAlsoScaled = 2.0f;
    later.Owner().SetActive(false);
    // Hidden like the green one but without readyWhileHidden, so it must not add to the count.
    AddSprite("blue", {-1.0f, 1.0f, 0.0f}).Owner().SetActive(false);
    Sdl::SoftwareCanvas canvas(WIDTH, HEIGHT);
    Sdl::SceneRenderer renderer(canvas.Renderer(), services);
    // Each call draws one more frame, so the expectations below depend on their order: frame 1
    // makes red, frame 2 green, frame 3 green at double scale, and frame 4 finds nothing left to
    // do.
    const auto textures = [&] {
        DrawWith(renderer, canvas);
        return renderer.Sprites().CachedTextureCount();
    };
    EXPECT_EQ(textures(), 1u) << "a frame that rasterised what it shows does no more";
    EXPECT_EQ(textures(), 2u) << "the hidden sprite at its own size";
    EXPECT_EQ(textures(), 3u) << "and at the other scale it will be shown at";
    EXPECT_EQ(textures(), 3u) << "a hidden sprite not kept to be shown is left alone";
    later.Owner().SetActive(true);
    // Shown for the first time, the sprite uses the texture made in frame 2.
    EXPECT_EQ(textures(), 3u);
    EXPECT_EQ(PictureChecks(canvas).HexAt(70, 120), "#00FF00");
    // The double scale matches readyAlsoScaled, so this too finds its texture ready.
    later.Owner().SetLocalScale({2.0f, 2.0f, 1.0f});
    EXPECT_EQ(textures(), 3u);
}

// Nor may it allocate, inside SDL included (which sets a texture up for a surface on its first copy
// there); and whatever sees to that leaves no trace in the pictures before.
TEST_F(SceneRendererTest, AHiddenSpriteMadeAheadAppearsWithoutAllocating) {
    if (!TestSupport::ProcessAllocations::Available()) {
        GTEST_SKIP() << "counts allocations through the address sanitizer's hooks";
    }
    AddSprite("red", {0.0f, 0.0f, 0.0f});
    // Goes when the other comes, so the frame draws as many sprites as before.
    SpriteRenderer& going = AddSprite("blue", {1.0f, 1.0f, 0.0f});
    // Centred on pixel (10, 190) and 20 pixels wide, it covers the top-left corner of the screen,
    // the pixel probed below.
    SpriteRenderer& later = AddSprite("green", {-2.0f, 4.5f, 0.0f});
    later.readyWhileHidden = true;
    later.Owner().SetActive(false);
    Sdl::SoftwareCanvas canvas(WIDTH, HEIGHT);
    Sdl::SceneRenderer renderer(canvas.Renderer(), services);
    // The first frame rasterises the two visible sprites, which leaves the hidden one for a later
    // frame. The corner must stay background in all three, so preparing the texture may not show
    // on screen.
    for (int i = 0; i < 3; ++i) {
        DrawWith(renderer, canvas);
        EXPECT_EQ(PictureChecks(canvas).HexAt(0, HEIGHT - 1), BACKGROUND) << "frame " << i;
    }
    // Without all three textures here, the count below would measure rasterising instead of a
    // first appearance.
    ASSERT_EQ(renderer.Sprites().CachedTextureCount(), 3u);
    going.Owner().SetActive(false);
    later.Owner().SetActive(true);
    // The scene's own update runs before counting starts, so only rendering and presenting are
    // measured.
    scene.RunFrame(1.0f / 60.0f);
    ASSERT_TRUE(TestSupport::ProcessAllocations::Start());
    renderer.Render(scene, WIDTH, HEIGHT);
    SDL_RenderPresent(canvas.Renderer());
    // Stopped before the pixel check, whose strings may allocate.
    EXPECT_EQ(TestSupport::ProcessAllocations::Stop(), 0u);
    EXPECT_EQ(PictureChecks(canvas).HexAt(0, HEIGHT - 1), "#00FF00");
}

TEST_F(SceneRendererTest, StacksWorldSpritesByOrderThenDepthThenHierarchy) {
    struct Case {
        int firstOrder;
        float firstZ;
        int secondOrder;
        float secondZ;
        std::string top;
    };
    const Case cases[] = {
        {0, 0.0f, 0, 0.0f, "#0000FF"}, // equal: the later object in the hierarchy
        {1, 0.0f, 0, 0.0f, "#FF0000"}, // higher sorting order wins over hierarchy
        {0, 0.0f, 0, 5.0f, "#FF0000"}, // the farther one is drawn first
        {0, 5.0f, 0, 0.0f, "#0000FF"}, {1, 9.0f, 0, 0.0f, "#FF0000"}, // order before depth
    };
    for (const Case& item : cases) {
        // Red is created first and blue second at the same place, so the colour at the centre
        // names the winner.
        SpriteRenderer& first = AddSprite("red", {0.0f, 0.0f, item.firstZ}, item.firstOrder);
        SpriteRenderer& second = AddSprite("blue", {0.0f, 0.0f, item.secondZ}, item.secondOrder);
        EXPECT_EQ(Draw().HexAt(50, 100), item.top)
            << item.firstOrder << "/" << item.firstZ << " vs " << item.secondOrder << "/" << item.secondZ;
        // The objects stay in the scene, so they are hidden to keep them out of the next case.
        first.Owner().SetActive(false);
        second.Owner().SetActive(false);
    }
}

TEST_F(SceneRendererTest, DrawsWorldTextInItsRunColoursAtItsMeasuredWidth) {
    SceneObject& object = scene.CreateObject("Label");
    WorldText& label = object.AddComponent<WorldText>();
    // The second run has no colour tag and takes the label's own green.
    label.text = "<color=#FF0000>MM</color><b>MM</b>";
    label.color = Color::FromHex("#00FF00");
    label.alignment = TextAlignment::Center;
    label.fontSize = 1.0f;
    const PictureChecks picture = Draw();

    EXPECT_GT(picture.CountNear(0, 80, 50, 120, "#FF0000"), 30);
    // The line is centred on x = 50 and its bold half is the wider one, so the runs meet a little
    // left of the middle and no red may reach the right half.
    EXPECT_EQ(picture.CountNear(50, 80, 100, 120, "#FF0000"), 0);
    EXPECT_GT(picture.CountNear(50, 80, 100, 120, "#00FF00"), 30);
    // The engine's idea of the label's width (trimming uses it) matches the drawn glyphs.
    int left = WIDTH;
    int right = 0;
    // Looks at one column of 40 pixels at a time; fewer than 40 near the background means a glyph
    // touches it. `left` and `right` start at opposite ends, so the first such column sets both.
    for (int x = 0; x < WIDTH; ++x) {
        if (picture.CountNear(x, 80, x + 1, 120, BACKGROUND) < 40) {
            left = std::min(left, x);
            right = std::max(right, x + 1);
        }
    }
    // World units to pixels at 20 per unit. The 15 percent allowed below covers the blank margins
    // at the sides of the glyphs, which the scan does not see.
    const float measuredPixels = label.GetRenderedValues().x * 20.0f;
    EXPECT_NEAR(right - left, measuredPixels, measuredPixels * 0.15f);
    EXPECT_FLOAT_EQ(label.GetRenderedValues().y, 1.0f);
}

TEST_F(SceneRendererTest, WorldTextTurnsWithItsObjectAboutItsAnchor) {
    SceneObject& object = scene.CreateObject("Label");
    object.SetPosition({0.0f, 0.0f, 0.0f});
    // Degrees, anticlockwise. The object sits at pixel (50, 100), which is where the left-aligned
    // line starts.
    object.SetRotation(90.0f);
    WorldText& label = object.AddComponent<WorldText>();
    label.text = "MMMM";
    label.color = Color::FromHex("#FF0000");
    label.alignment = TextAlignment::Left;
    label.fontSize = 1.0f;
    const PictureChecks picture = Draw();
    // Turned a quarter anticlockwise, the line runs up from the anchor instead of to the right.
    EXPECT_GT(picture.CountNear(38, 100, 62, 170, "#FF0000", 40), 60);
    // To the right of the anchor, where the text would be without the turn.
    EXPECT_EQ(picture.CountNear(62, 80, 100, 120, "#FF0000", 40), 0);
    // Below the anchor, with 5 pixels to spare for the edge of the first letter; red here would
    // mean a turn the wrong way or about the line's middle.
    EXPECT_EQ(picture.CountNear(38, 0, 62, 95, "#FF0000", 40), 0);
}

TEST_F(SceneRendererTest, DrawsCanvasesOverTheWorldWithLaterSiblingsOnTop) {
    AddSprite("red", {0.0f, 0.0f, 0.0f});
    AddImage("Back", Canvas(), {0, 0, 100, 50}, "#0000FF");
    // Overlaps the first image in rows 25 to 50: row 40 shows the later one, row 10 only the
    // first, and row 100 lies above both, where the world sprite shows.
    AddImage("Front", Canvas(), {0, 25, 100, 50}, "#00FF00");
    const PictureChecks picture = Draw();
    EXPECT_EQ(picture.HexAt(50, 10), "#0000FF");
    EXPECT_EQ(picture.HexAt(50, 40), "#00FF00");
    EXPECT_EQ(picture.HexAt(50, 100), "#FF0000");
}

TEST_F(SceneRendererTest, DrawsACanvasBelowAWorldObjectWithOrWithoutACamera) {
    SceneObject& sprite = AddSprite("red", {0.0f, 0.0f, 0.0f}).Owner();
    // The canvas is a child of a sprite in the middle of the screen, yet its strip must lie along
    // the bottom edge: it is laid out on the screen, not at its parent's place.
    SceneObject& below = scene.CreateObject("Canvas", &sprite);
    below.AddComponent<Engine::Canvas>();
    AddImage("Strip", below, {0, 0, 100, 50}, "#00FF00");
    const PictureChecks seen = Draw();
    EXPECT_EQ(seen.HexAt(50, 20), "#00FF00");
    EXPECT_EQ(seen.HexAt(50, 100), "#FF0000");

    // With no enabled camera the world sprite disappears and the rest is black, but the canvas is
    // still drawn.
    scene.Find("Camera")->GetComponent<Camera>()->SetEnabled(false);
    const PictureChecks unseen = Draw();
    EXPECT_EQ(unseen.HexAt(50, 20), "#00FF00");
    EXPECT_EQ(unseen.HexAt(50, 100), "#000000");
}

TEST_F(SceneRendererTest, CanvasGroupFadesEveryElementBelowIt) {
    // Over black, white at half alpha gives about 128 in each channel, the #808080 expected below.
    scene.Find("Camera")->GetComponent<Camera>()->SetBackgroundColor(Color::Black());
    SceneObject& group = AddElement("Group", Canvas(), {0, 0, 100, 200});
    group.AddComponent<CanvasGroup>().SetAlpha(0.5f);
    AddImage("Child", group, {0, 0, 50, 50}, "#FFFFFF");
    // Placed from the child's corner, so it covers x from 50 to 100. The group's alpha must apply
    // once to it as well; applied again at each level it would give about 64.
    AddImage("Grandchild", *group.FindChild("Child"), {50, 0, 50, 50}, "#FFFFFF");
    const PictureChecks picture = Draw();
    // A rectangle of one pixel makes CountNear a comparison with a tolerance, here 2 levels for
    // rounding.
    EXPECT_EQ(picture.CountNear(10, 10, 11, 11, "#808080", 2), 1) << picture.HexAt(10, 10);
    EXPECT_EQ(picture.CountNear(60, 10, 61, 11, "#808080", 2), 1) << picture.HexAt(60, 10);
}

// A message fades through its colour's alpha; each step must show the fade without rendering the text
// again, on a canvas and in the world alike.
TEST_F(SceneRendererTest, TextFadingThroughItsColourIsRenderedOnce) {
    scene.Find("Camera")->GetComponent<Camera>()->SetBackgroundColor(Color::Black());
    Text& onCanvas = AddElement("Message", Canvas(), {0, 100, 100, 40}).AddComponent<Text>();
    onCanvas.SetText("MMMM");
    SceneObject& worldObject = scene.CreateObject("Label");
    // Puts the label's centre at row 50, inside the rows 30 to 70 read below and clear of the
    // canvas message in rows 100 to 140.
    worldObject.SetPosition({0.0f, -2.5f, 0.0f});
    WorldText& inWorld = worldObject.AddComponent<WorldText>();
    inWorld.text = "MMMM";
    inWorld.alignment = TextAlignment::Center;
    inWorld.fontSize = 1.0f;
    Sdl::SoftwareCanvas canvas(WIDTH, HEIGHT);
    Sdl::SceneRenderer renderer(canvas.Renderer(), services);
    // The brightest pixel of each label: the glyphs' solid middles show the fade's own level.
    const auto brightest = [&](int y0, int y1) {
        int most = 0;
        for (int y = y0; y < y1; ++y) {
            for (int x = 0; x < WIDTH; ++x) {
                most = std::max(most, static_cast<int>(PictureChecks(canvas).At(x, y).r));
            }
        }
        return most;
    };
    size_t rendered = 0;
    for (const float alpha : {1.0f, 0.9f, 0.75f, 0.5f, 0.2f}) {
        onCanvas.SetColor({1.0f, 1.0f, 1.0f, alpha});
        inWorld.color = {1.0f, 1.0f, 1.0f, alpha};
        DrawWith(renderer, canvas);
        // The first frame sets the number of text textures; a higher number at a later alpha would
        // mean that the colour had become part of what is cached.
        if (rendered == 0) {
            rendered = renderer.Text().CachedTextureCount();
        }
        EXPECT_EQ(renderer.Text().CachedTextureCount(), rendered) << "alpha " << alpha;
        // White over black leaves alpha * 255, for example about 191 at 0.75.
        EXPECT_NEAR(brightest(100, 140), alpha * 255.0f, 2.0f) << "on the canvas, alpha " << alpha;
        EXPECT_NEAR(brightest(30, 70), alpha * 255.0f, 2.0f) << "in the world, alpha " << alpha;
    }
}

TEST_F(SceneRendererTest, ScrollAreaClipsItsContentToTheViewport) {
    SceneObject& area = AddElement("Scroll", Canvas(), {20, 20, 60, 60});
    ScrollRect& scroll = area.AddComponent<ScrollRect>();
    // The offset of -20 cancels the area's own position, so the content covers the whole screen.
    // Unclipped, the row would be red at the two outer points probed below as well.
    SceneObject& content = AddElement("Content", area, {-20, -20, 100, 200});
    AddImage("Row", content, {0, 0, 100, 200}, "#FF0000");
    // The scroll area has to be told which element it moves.
    scroll.content = content.GetComponent<RectTransform>();
    const PictureChecks picture = Draw();
    EXPECT_EQ(picture.HexAt(50, 50), "#FF0000");
    EXPECT_EQ(picture.HexAt(10, 10), BACKGROUND);
    EXPECT_EQ(picture.HexAt(90, 150), BACKGROUND);
}

TEST_F(SceneRendererTest, ButtonShowsItsPressedAndDisabledLooks) {
    // Touches reach the button through this object, so the pressed look needs it.
    scene.CreateObject("EventSystem").AddComponent<EventSystem>();
    SceneObject& object = AddElement("PlayButton", Canvas(), {0, 0, 100, 100});
    object.AddComponent<Image>().SetSprite("green");
    Button& button = object.AddComponent<Button>();
    button.pressedSprite = "blue";
    button.disabledSprite = "red";
    // White tints leave the sprites' colours as they are, so the pixel shows which sprite was
    // chosen.
    button.pressedColor = Color::White();
    button.disabledColor = Color::White();

    EXPECT_EQ(Draw().HexAt(50, 50), "#00FF00");
    // The touch is only set here; the frame run inside the next Draw() passes it on to the button.
    scene.Input().SetTouch(true, {50.0f, 50.0f});
    EXPECT_EQ(Draw().HexAt(50, 50), "#0000FF");
    // Released first, so that the last look comes from being disabled and not from a press still
    // held.
    scene.Input().SetTouch(false, {50.0f, 50.0f});
    button.SetInteractable(false);
    EXPECT_EQ(Draw().HexAt(50, 50), "#FF0000");
}

TEST_F(SceneRendererTest, FocusedInputFieldShowsACaretAfterItsText) {
    SceneObject& object = AddElement("NameField", Canvas(), {0, 80, 100, 40});
    object.AddComponent<Image>().SetColor(Color::White());
    InputField& field = object.AddComponent<InputField>();
    Text& text = AddElement("Text", object, {0, 0, 100, 40}).AddComponent<Text>();
    text.alignment = TextAlignment::Left;
    text.fontSize = 20.0f;
    text.SetColor(Color::FromHex("#FF0000"));
    field.textComponent = &text;
    field.SetText("ab");

    // Counted at once and kept as a number, because the next Draw() changes the picture.
    const int unfocused = Draw().CountNear(0, 80, 100, 120, "#FF0000", 40);
    EXPECT_GT(unfocused, 20);
    field.ActivateInputField();
    const PictureChecks focused = Draw();
    // Checked first, since the counts below mean nothing in a frame without a caret.
    ASSERT_TRUE(field.CaretVisible());
    // The caret is a bar about one line high just right of "ab", clear of the glyphs.
    const int caret = focused.CountNear(20, 80, 100, 120, "#FF0000", 40);
    EXPECT_GE(caret, 20);
    // Exactly the old pixels plus the caret: focusing must neither move nor redraw the text
    // differently.
    EXPECT_EQ(focused.CountNear(0, 80, 100, 120, "#FF0000", 40), unfocused + caret);
}

} // namespace
