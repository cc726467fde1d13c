/*
 * Checks how the backend and title id settings become a kind, an address and the title id in use.
 * Parse reports text it does not know through an empty result, which FromSettings turns into an
 * exception.
 */
#include "game/online/BackendChoice.h"

#include "engine/Settings.h"

#include <gtest/gtest.h>

namespace {

using Zintra::Cloud::BackendChoice;
using Kind = BackendChoice::Kind;

TEST(BackendChoiceTest, TheSettingsNameTheBackend) {
    struct Case {
        std::string backend;
        std::string titleId;
        Kind kind;
        std::string address;
        std::string usedTitleId;
    };
    // A title id alone selects Http and goes into the address, as AB12 does in the fourth case. A
    // named backend wins over the title id, which is then only carried along. An address given in
    // full is kept as written, trailing slash included, and an empty title id becomes ZINTRA.
    const std::vector<Case> cases = {
        {"", "", Kind::Embedded, "", "ZINTRA"},
        {"embedded", "", Kind::Embedded, "", "ZINTRA"},
        {"off", "", Kind::Off, "", "ZINTRA"},
        {"", "AB12", Kind::Http, "https://AB12.playfabapi.com", "AB12"},
        {"http://127.0.0.1:8765", "", Kind::Http, "http://127.0.0.1:8765", "ZINTRA"},
        {"https://scores.example.org/", "CLASS7", Kind::Http, "https://scores.example.org/", "CLASS7"},
        {"embedded", "AB12", Kind::Embedded, "", "AB12"},
    };
    for (const Case& c : cases) {
        auto choice = BackendChoice::Parse(c.backend, c.titleId);
        ASSERT_TRUE(choice) << c.backend;
        EXPECT_EQ(choice->kind, c.kind) << c.backend << " " << c.titleId;
        EXPECT_EQ(choice->address, c.address) << c.backend << " " << c.titleId;
        EXPECT_EQ(choice->titleId, c.usedTitleId) << c.backend << " " << c.titleId;
    }
}

TEST(BackendChoiceTest, AnythingElseIsRefused) {
    // Names match by case, so "Embedded" is refused, and an address needs its http or https
    // scheme.
    for (const char* backend : {"Embedded", "ftp://host", "127.0.0.1:8765", "file:///tmp/db", "none"}) {
        EXPECT_FALSE(BackendChoice::Parse(backend, "")) << backend;
    }
    Engine::Settings settings(nlohmann::json{{"Backend", "sometimes"}, {"TitleId", ""}});
    EXPECT_THROW((void)BackendChoice::FromSettings(settings), std::runtime_error);
}

} // namespace
