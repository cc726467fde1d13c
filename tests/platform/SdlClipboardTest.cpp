/*
 * Copies through SDL itself in both states of the video subsystem and reads the text back with
 * SDL's own call.
 */
#include "platform/sdl/SdlClipboard.h"

#include "tests/common/LogCapture.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

namespace {

// The clipboard needs the video subsystem the window starts; before it, copying fails and says so.
TEST(SdlClipboardTest, CopiesOnceTheVideoSubsystemRunsAndReportsFailureBefore) {
    TestSupport::LogCapture log;
    Engine::Sdl::SdlClipboard clipboard;
    // The failing half needs video to be off, so the test stops if something earlier left it
    // running.
    ASSERT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);
    EXPECT_FALSE(clipboard.SetText("8F3A21C0DE55AA17"));
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, Engine::LogLevel::Warning);
    EXPECT_EQ(log.Lines()[0].text.rfind("Clipboard: the text was not copied: ", 0), 0u)
        << log.Lines()[0].text;

    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    EXPECT_TRUE(clipboard.SetText("8F3A21C0DE55AA17"));
    char* text = SDL_GetClipboardText();
    EXPECT_STREQ(text, "8F3A21C0DE55AA17");
    // SDL hands over a copy that the caller must free with SDL_free.
    SDL_free(text);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

} // namespace
