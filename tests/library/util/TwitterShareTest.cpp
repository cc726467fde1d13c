/*
 * Checks how a text becomes the address of the page for composing a post. PercentEncode prepares
 * the text, PostAddress puts it into the query behind the base address, and PostToTwitter takes
 * the base from the settings and has the application open the result. HeadlessApplication records
 * what it is asked to open, so the test can read it back.
 */
#include "library/util/TwitterShare.h"

#include "engine/Settings.h"
#include "engine/app/HeadlessApplication.h"
#include "tests/common/TestAssets.h"

#include <gtest/gtest.h>

namespace {

using Orvalis::Utilities::TwitterShare;

TEST(TwitterShareTest, PercentEncodesEverythingButUnreservedCharactersAsUtf8) {
    struct Case {
        const char* text;
        const char* encoded;
    };
    for (const Case& c : {
             // Encoding goes byte by byte, so a two-byte character gives two escapes. A blank
             // becomes %20 and a plus sign %2B, which keeps the two apart.
             Case{"", ""},
             Case{"AZaz09-_.~", "AZaz09-_.~"},
             Case{"my pi streak", "my%20pi%20streak"},
             Case{"100 digits in 01:02.5!", "100%20digits%20in%2001%3A02.5%21"},
             Case{"a+b=c&d?e#f/g%", "a%2Bb%3Dc%26d%3Fe%23f%2Fg%25"},
             Case{"line\nbreak", "line%0Abreak"},
             Case{"Zoë \xCF\x80", "Zo%C3%AB%20%CF%80"},
             Case{"\xF0\x9F\xA5\xA7", "%F0%9F%A5%A7"},
         }) {
        EXPECT_EQ(TwitterShare::PercentEncode(c.text), c.encoded) << c.text;
    }
}

TEST(TwitterShareTest, TheAddressIsTheComposingPageWithTheTextAndTheLanguage) {
    EXPECT_EQ(TwitterShare::PostAddress("https://twitter.com", "I typed 100 digits of \xCF\x80"),
              "https://twitter.com/intent/tweet?text=I%20typed%20100%20digits%20of%20%CF%80&lang=en");
    // A slash at the end of the base is not doubled.
    EXPECT_EQ(TwitterShare::PostAddress("http://localhost:8080/", "hi"),
              "http://localhost:8080/intent/tweet?text=hi&lang=en");
}

TEST(TwitterShareTest, PostingOpensTheAddressFromTheShippedSettingsInTheBrowser) {
    const Engine::Settings settings =
        Engine::Settings::Load(TestSupport::AssetDirectory() / "settings.json", "");
    Engine::HeadlessApplication application;
    TwitterShare::PostToTwitter(application, settings, "Pi streak: 42");
    ASSERT_EQ(application.OpenedURLs().size(), 1u);
    EXPECT_EQ(application.OpenedURLs()[0],
              "https://twitter.com/intent/tweet?text=Pi%20streak%3A%2042&lang=en");
}

} // namespace
