/*
 * Checks the list of display sequences that RaceLayout builds for a race. The tests call Build
 * with seeded generators and compare the result with a table, with the billboard titles allowed
 * for a device and screen, or with another build. Order matters, as layers are picked by their
 * index in the list. Two generators are involved: one draws the room around objects, the other
 * shuffles the billboards, and the tests vary or hold them separately.
 */
#include "game/background/RaceLayout.h"

#include "engine/core/Random.h"
#include "tests/common/BackgroundScene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace {

using Zintra::RaceLayout;
using Sequence = RaceLayout::Sequence;
constexpr int END = Sequence::SPACINGTYPE_PERIODIC_ENDTOEND;
constexpr int CENTRE = Sequence::SPACINGTYPE_PERIODIC_CENTERTOCENTER;

// Keeps the slot order, so callers can compare it exactly or put it into a set when the order is
// shuffled.
std::vector<std::string> Names(const Sequence& sequence) {
    std::vector<std::string> names;
    for (const auto& slot : sequence.backgroundDefList) {
        names.push_back(slot.BackgroundName);
    }
    return names;
}

TEST(RaceLayoutTest, FourteenLayersBackToFrontWithTheirScrollingAndBounds) {
    struct Row {
        const char* layer;
        std::vector<std::string> objects;
        float scrollSpeed;
        // Room is the left and right space of a slot added together; equal bounds mean a fixed
        // room, and differing ones a random draw between them.
        float minRoom;
        float maxRoom;
        int spacing;
        float minX;
        float maxX;
        float autoMove;
        bool egg;
    };
    // Stands for a layer without a start or end limit on the course.
    constexpr float OPEN = 100000.0f;
    // A race of 25 digits: flags end at 6 × 24 = 144, the posts' pattern at 6 × 26 = 156.
    const std::vector<Row> rows = {
        {"CloudLayer", {"CLOUD1", "CLOUD2"}, 0.05f, 1, 1, END, -OPEN, OPEN, 0.05f, false},
        {"BigMountainLayer", {"BIGMOUNTAIN"}, 0.15f, 0.9f, 1.1f, END, -OPEN, OPEN, 0, false},
        {"PurpleMountainLayer", {"SMALLMOUNTAIN"}, 0.2f, 0.85f, 1.15f, END, -OPEN, OPEN, 0, false},
        {"BigTreeLayer", {"BIGTREE"}, 0.7f, 1, 2, END, -OPEN, OPEN, 0, false},
        {"Billboards", {}, 0.73f, 126, 126, END, 90, OPEN, 0, false},
        {"SmallTreeLayer", {"SMALLTREE"}, 0.75f, 1, 2, END, -OPEN, OPEN, 0, false},
        {"BushLayer", {"BUSHES"}, 0.95f, 0, 0, END, -OPEN, OPEN, 0, false},
        {"RoadMultiLayer", {"RoadAndGrass"}, 1, 0, 0, END, -OPEN, OPEN, 0, false},
        {"FlagLayer", {"FLAG"}, 1, 6, 6, CENTRE, 6, 144, 0, false},
        {"ORVSignLayer", {"ORVSign"}, 1, 60, 60, CENTRE, 3, 144, 0, false},
        {"StartFinishLine", {"PostAndLine"}, 1, 150, 150, CENTRE, 0, 156, 0, false},
        {"UFOLayer", {"UFO"}, 0, 0, 0, END, -OPEN, OPEN, 0, true},
        {"BearBackgroundLayer", {"POPUPBEAR"}, 0.95f, 0, 0, END, -OPEN, OPEN, 0, true},
        {"RunningBearLayer", {"RUNNINGBEAR"}, 0, 0, 0, END, -OPEN, OPEN, 0, true},
    };
    Engine::Random random(11);
    std::mt19937 shuffle(1);
    const std::vector<Sequence> layout =
        RaceLayout::Build(25, RaceLayout::Screen::GamePlay, "Linux", random, shuffle);
    ASSERT_EQ(layout.size(), rows.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        const Row& row = rows[i];
        const Sequence& sequence = layout[i];
        SCOPED_TRACE(row.layer);
        EXPECT_EQ(sequence.LayerName, row.layer);
        // The billboards row leaves its names empty because their order is shuffled; their titles
        // are checked in the next test.
        if (!row.objects.empty()) {
            EXPECT_EQ(Names(sequence), row.objects);
        }
        EXPECT_FLOAT_EQ(sequence.ScrollSpeed, row.scrollSpeed);
        EXPECT_EQ(sequence.SpacingType, row.spacing);
        EXPECT_FLOAT_EQ(sequence.MinX, row.minX);
        EXPECT_FLOAT_EQ(sequence.MaxX, row.maxX);
        EXPECT_FLOAT_EQ(sequence.AutoMoveSpeed, row.autoMove);
        EXPECT_EQ(sequence.isEasterEgg, row.egg);
        // The same flag is expected for both fields: egg layers create and remove their own
        // objects, and no other layer does.
        EXPECT_EQ(sequence.ObjectCreationDestructionExternallyManaged, row.egg);
        for (const auto& slot : sequence.backgroundDefList) {
            // With posts 150 apart from 0 and a limit of 156, they fall at 0 and 150, and the next
            // at 300 is cut off. The signs start at 3, halfway between the start line and flag 1,
            // and repeat every 60, or ten flags.
            const float room = slot.leftSpace + slot.rightSpace;
            EXPECT_GE(room, row.minRoom - 1e-4f);
            EXPECT_LE(room, row.maxRoom + 1e-4f);
        }
    }
}

TEST(RaceLayoutTest, BillboardsDependOnTheDeviceAndTheScreen) {
    struct Case {
        const char* operatingSystem;
        RaceLayout::Screen screen;
        std::set<std::string> kinds;
        float room;
        float minX;
    };
    const std::set<std::string> all = {"Fennock", "Torvish", "Brellix"};
    const std::set<std::string> iPhone = {"Fennock", "Brellix"};
    // The device decides which titles appear and the screen decides their spacing. On iPhone one
    // of the three titles is left out. A race has room 126 from position 90, the main menu room 20
    // from position 5.
    for (const Case& c : {Case{"iPhone OS 17.2", RaceLayout::Screen::GamePlay, iPhone, 126, 90},
                          Case{"iPhone OS 17.2", RaceLayout::Screen::MainMenu, iPhone, 20, 5},
                          Case{"Android OS 13 / API-33", RaceLayout::Screen::GamePlay, all, 126, 90},
                          Case{"Linux 6.1.0 x86_64", RaceLayout::Screen::MainMenu, all, 20, 5}}) {
        SCOPED_TRACE(c.operatingSystem);
        Engine::Random random(2);
        const std::vector<Sequence> layout = RaceLayout::Build(100, c.screen, c.operatingSystem, random);
        const Sequence& billboards = layout[4];
        const std::vector<std::string> names = Names(billboards);
        EXPECT_EQ(std::set<std::string>(names.begin(), names.end()), c.kinds);
        // The set comparison above would hide a repeated title, so the count is checked as well.
        EXPECT_EQ(names.size(), c.kinds.size());
        // The room is split evenly between both sides, so 126 is stored as 63 on the left.
        EXPECT_FLOAT_EQ(billboards.backgroundDefList[0].leftSpace * 2.0f, c.room);
        EXPECT_FLOAT_EQ(billboards.MinX, c.minX);
    }
}

TEST(RaceLayoutTest, TheBillboardOrderIsShuffledOnEveryBuild) {
    std::set<std::vector<std::string>> orders;
    std::mt19937 shuffle(9);
    for (int build = 0; build < 60; ++build) {
        // Seeded afresh for each build, so only the shuffle generator, which carries on from build
        // to build, can change the order.
        Engine::Random random(2);
        orders.insert(
            Names(RaceLayout::Build(25, RaceLayout::Screen::GamePlay, "Linux", random, shuffle)[4]));
    }
    // Three titles have 3 × 2 × 1 = 6 orders. With 60 fair shuffles the chance of missing one is
    // about one in ten thousand.
    EXPECT_EQ(orders.size(), 6u) << "all orders of three titles appear";
}

TEST(RaceLayoutTest, ConsecutiveResetsLayOutTheSameRoomInEveryLayer) {
    TestSupport::BackgroundScene world;
    std::mt19937 shuffle(3);
    // A game reset builds the layout from the generator as the last reset left it, then resets.
    auto gameReset = [&] {
        auto layout =
            RaceLayout::Build(200, RaceLayout::Screen::GamePlay, "Linux", world.scene.Random(), shuffle);
        // The layout is not passed to the controller. What counts here is the state in which the
        // reset leaves the world's generator, because the next build draws from it.
        world.controller->ResetDisplay(-1.4f);
        return layout;
    };
    // The first layout is dropped: it was drawn from the generator's initial state, not from the
    // state a reset leaves behind.
    gameReset();
    const auto second = gameReset();
    const auto third = gameReset();
    for (size_t i = 0; i < second.size(); ++i) {
        ASSERT_EQ(second[i].backgroundDefList.size(), third[i].backgroundDefList.size());
        for (size_t slot = 0; slot < second[i].backgroundDefList.size(); ++slot) {
            // Compares space only, not names, since the shuffle generator moves on and may reorder
            // the billboards. Equality is exact because the same draws must give the same values.
            EXPECT_EQ(second[i].backgroundDefList[slot].leftSpace, third[i].backgroundDefList[slot].leftSpace)
                << second[i].LayerName;
        }
    }
    EXPECT_NE(second[1].backgroundDefList[0].leftSpace, second[3].backgroundDefList[0].leftSpace)
        << "each slot draws afresh";
}

} // namespace
