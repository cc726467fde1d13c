// Counts every heap allocation of the process (SDL's own included), so it runs in the sanitizer build the
// suite uses and is skipped elsewhere (see ProcessAllocations).
#include "engine/camera/Camera.h"
#include "engine/rendering/SpriteRenderer.h"
#include "engine/rendering/WorldText.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "platform/sdl/SceneScreenshot.h"
#include "tests/common/ProcessAllocations.h"
#include "tests/common/TempDirectory.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>

namespace {

using namespace Engine;

const std::filesystem::path FONTS = "/usr/share/fonts/truetype/dejavu";

// The caller's string starts with the root's own attributes and must itself close the tag with ">"
// before the shapes. The stream is a temporary, so the file is flushed and closed when this
// statement ends, before anything can read it.
void Write(const std::filesystem::path& file, const std::string& svg) {
    std::ofstream(file) << "<svg xmlns='http://www.w3.org/2000/svg' " << svg << "</svg>";
}

// Returns the folder it was given so that the call can stand inside the initialiser of the
// rendering services: the sprites are on disk before the services are built.
std::filesystem::path WriteSprites(const std::filesystem::path& folder) {
    Write(folder / "body.svg", "width='60' height='40'><rect width='60' height='40' rx='8' fill='#c08040'/>");
    Write(folder / "limb.svg", "width='12' height='40'><rect width='12' height='40' fill='#804020'/>");
    // The two key pictures differ only in their fill, white against a0a0a0, so one channel of one
    // pixel tells which of them was drawn.
    Write(folder / "key.svg",
          "width='32' height='32' data-slice='10'><rect width='32' height='32' rx='10' fill='#ffffff'/>");
    Write(folder / "key-pressed.svg",
          "width='32' height='32' data-slice='10'><rect width='32' height='32' rx='10' fill='#a0a0a0'/>");
    return folder;
}

// What a race draws every frame: a body tilted by a steady angle with a label on it, a limb swinging
// through the same angles every stride, the clock on the body counting, and a key whose panel is
// pressed every third frame.
class SteadyFrameAllocationTest : public ::testing::Test {
protected:
    // The canvas is 200 by 300 and the key hangs on its lower left corner: offset 10,10 and size
    // 70 by 50 put its centre at 45 from the left and 35 from the bottom, which is row 265 counted
    // from the top. The pixel checks in the test depend on these numbers.
    SteadyFrameAllocationTest() {
        scene.Input().SetScreenSize(200, 300);
        SceneObject& cameraObject = scene.CreateObject("Camera");
        cameraObject.SetPosition({0.0f, 0.0f, -10.0f});
        cameraObject.AddComponent<Camera>();
        body = &scene.CreateObject("Body");
        body->SetLocalRotation(-4.0f);
        body->SetLocalScale({4.0f, 4.0f, 1.0f});
        Sprite(*body, "body");
        limb = &scene.CreateObject("Limb", body);
        limb->SetLocalPosition({0.3f, -0.1f, 0.0f});
        Sprite(*limb, "limb");
        Label(*body, "3.14", {0.0f, 0.2f, 0.0f});
        clock = &Label(*body, "00:00.00", {0.0f, -0.3f, 0.0f});
        SceneObject& canvas = scene.CreateObject("Canvas");
        canvas.AddComponent<Engine::Canvas>();
        SceneObject& keyObject = scene.CreateObject("Key", &canvas);
        RectTransform& rect = keyObject.AddComponent<RectTransform>();
        rect.anchorMin = {0.0f, 0.0f};
        rect.anchorMax = {0.0f, 0.0f};
        rect.pivot = {0.0f, 0.0f};
        rect.SetSizeDelta({70.0f, 50.0f});
        rect.SetAnchoredPosition({10.0f, 10.0f});
        key = &keyObject.AddComponent<Image>();
        key->SetSprite("key");
    }

    void Sprite(SceneObject& object, const std::string& name) {
        SpriteRenderer& sprite = object.AddComponent<SpriteRenderer>();
        sprite.sprite = name;
    }

    WorldText& Label(SceneObject& parent, const std::string& text, Vector3 position) {
        SceneObject& object = scene.CreateObject(text, &parent);
        object.SetPosition(position);
        WorldText& label = object.AddComponent<WorldText>();
        label.text = text;
        label.fontSize = 0.3f;
        label.alignment = TextAlignment::Center;
        label.sortingOrder = 1;
        return label;
    }

    void Frame(int frame) {
        // The angle falls from 40 degrees at stride 0 through 0 at stride 6 to -40 at stride 12
        // and climbs back again. The way back meets the same values, so 24 frames use only 13
        // different angles.
        const int stride = frame % 24;
        limb->SetLocalRotation(-40.0f + 80.0f * static_cast<float>(std::abs(stride - 12)) / 12.0f);
        char time[16];
        // Frame 119 gives "00:01.59". The result has eight characters, as many as the text the
        // clock was created with, so the assignment below fits the string's existing storage and
        // does not grow it.
        std::snprintf(time, sizeof time, "00:%02d.%02d", frame / 60 % 60, frame % 60);
        clock->text.assign(time);
        // Frame 120 divides by three and shows the pressed key, frame 121 does not. The pixel
        // checks at the end of the test rely on that.
        key->SetOverrideSprite(frame % 3 == 0 ? "key-pressed" : "");
        scene.RunFrame(1.0f / 60.0f);
        screenshot.Draw(scene);
    }

    // Members are built in this order and destroyed in reverse: the folder has to exist before the
    // services read sprites from it, and it outlives them. The pointers below refer to objects
    // created in the scene and are set by the constructor.
    TestSupport::TempDirectory folder;
    Sdl::RenderingServices services{WriteSprites(folder.Path()), FONTS};
    Scene scene;
    Sdl::SceneScreenshot screenshot{services};
    SceneObject* body = nullptr;
    SceneObject* limb = nullptr;
    WorldText* clock = nullptr;
    Image* key = nullptr;
};

TEST_F(SteadyFrameAllocationTest, ARaceLikeFrameAllocatesNothingOnceEveryStrideAngleWasDrawn) {
    if (!TestSupport::ProcessAllocations::Available()) {
        GTEST_SKIP() << "counts allocations through the address sanitizer's hooks";
    }
    // Two full strides of 24 frames show each of the 13 limb angles, both looks of the key and all
    // ten digits before the counting begins.
    for (int frame = 0; frame < 48; ++frame) {
        Frame(frame);
    }
    ASSERT_TRUE(TestSupport::ProcessAllocations::Start());
    // Three more strides, starting at a multiple of 24 so the swing goes on without a jump. The
    // clock shows texts here that were not drawn before, such as "00:00.48", so a changing text
    // has to do without allocations too. Only frames run between Start and Stop, because anything
    // else that allocates would be counted as well.
    for (int frame = 48; frame < 120; ++frame) {
        Frame(frame);
    }
    EXPECT_EQ(TestSupport::ProcessAllocations::Stop(), 0u);
    // The picture is really drawn: the key pressed, then not, and the body in the middle.
    Frame(120);
    EXPECT_EQ(screenshot.Canvas()->PixelAt(45, 265).r, 0xa0);
    // The middle of the screen belongs to the body, whose green is 80 in hexadecimal. The limb's
    // green is 40, so a limb drawn there would not pass.
    EXPECT_EQ(screenshot.Canvas()->PixelAt(100, 150).g, 0x80);
    Frame(121);
    EXPECT_EQ(screenshot.Canvas()->PixelAt(45, 265).r, 0xff);
}

} // namespace
