/*
 * Plays the flag and start/finish layers through whole races and checks what a runner would see.
 * RaceCourse builds both layers, feeds them the sequences from RaceLayout, and resets the
 * controller to the start position. Each test then steps the position forward and reads the
 * displayed instances after every frame. Both layers scroll at speed 1, so an instance's x plus
 * the runner's position gives its place on the course, which the tests compare with flag numbers
 * and post positions.
 */
#include "game/background/FlagLayerController.h"

#include "engine/rendering/WorldText.h"
#include "game/background/RaceLayout.h"
#include "tests/common/BackgroundScene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

namespace {

using Sequence = Orvalis::Gaming2D::ScrollingBackground::ScrollingBackgroundLayerDisplaySequence;
using TestSupport::BackgroundScene;
using Zintra::FlagLayerController;
using Zintra::RaceLayout;

// The race course as the world's scene builds it: a flag with its sprite and its number label,
// and the start/finish post, each template scaled so it measures its sprite's width.
class RaceCourse {
public:
    // The flag is assembled by hand because it needs two children. The sprite carries the 2.4
    // scale on its own object, so the number label beside it keeps a scale of 1, which the
    // shrinking test relies on.
    RaceCourse() {
        Engine::SceneObject& flagLayer = world.scene.CreateObject("FlagLayer");
        Engine::SceneObject& flag = world.scene.CreateObject("FLAG", &flagLayer);
        flag.SetLocalPosition({0.0f, 0.75f, 2.5f});
        world.scene.CreateObject("Sprite", &flag).SetLocalScale({2.4f, 2.4f, 1.0f});
        Engine::SceneObject& number = world.scene.CreateObject("Number", &flag);
        number.SetLocalPosition({0.57f, 0.58f, 0.0f});
        number.AddComponent<Engine::WorldText>();
        flags = &flagLayer.AddComponent<FlagLayerController>();
        posts = &world.AddLayer("StartFinishLine", {{"PostAndLine", {0, 0.6f, 3}, {1.6f, 3.8f, 1}}});
    }

    // Lays out a race as a game reset does and runs the first frame at the runner's start.
    void Reset(int raceLength) {
        // A fixed seed keeps the shuffled part of the layout the same on every run.
        std::mt19937 shuffle(1);
        for (const Sequence& sequence : RaceLayout::Build(raceLength, RaceLayout::Screen::GamePlay, "Linux",
                                                          world.scene.Random(), shuffle)) {
            world.controller->SetDisplaySequence(sequence);
        }
        // The sequences must be set before the reset, which lays the layers out from them at the
        // given position.
        world.controller->ResetDisplay(START);
        world.Frame(START);
    }

    static std::string Number(const Engine::SceneObject& flag) {
        return flag.GetComponentInChildren<Engine::WorldText>()->Text();
    }

    // Takes the bounds from the first object in use, which is enough because each of the two
    // layers has a single template.
    bool Visible(const BackgroundScene::Layer& layer, const Engine::SceneObject& instance) const {
        const auto& object = *layer.InUseLayerObjectList[0];
        return !layer.IsObjectOffScreen(object.GetLeftBound(instance), object.GetRightBound(instance));
    }

    // The runner begins 1.4 units before the start line at course position 0, so the start post
    // first shows at x = 0 - (-1.4) = 1.4.
    static constexpr float START = -1.4f;
    BackgroundScene world;
    FlagLayerController* flags = nullptr;
    BackgroundScene::Layer* posts = nullptr;
};

TEST(FlagLayerControllerTest, AtTheStartOfARaceTheStartPostIsJustAheadAndNoFlagIsYetInView) {
    RaceCourse course;
    course.Reset(25);
    ASSERT_EQ(BackgroundScene::CoursePositions(*course.posts), (std::vector<float>{0.0f}));
    const Engine::SceneObject& post = *course.posts->DisplayedObjects()[0].displayedInstance;
    EXPECT_FLOAT_EQ(post.Position().x, 1.4f);
    EXPECT_TRUE(course.Visible(*course.posts, post));
    for (const auto& flag : course.flags->DisplayedObjects()) {
        EXPECT_FALSE(course.Visible(*course.flags, *flag.displayedInstance));
        // Turned back into course positions, no flag may stand before 6, the place of flag 1; the
        // small allowance absorbs float rounding.
        EXPECT_GE(flag.displayedInstance->Position().x + RaceCourse::START, 6.0f - 1e-4f);
    }
}

TEST(FlagLayerControllerTest, ARaceShowsFlagsOneToLengthLessOneAndPostsAtTheStartAndTheFinish) {
    for (int raceLength : {25, 100, 1000}) {
        SCOPED_TRACE(raceLength);
        RaceCourse course;
        course.Reset(raceLength);
        std::map<std::string, float> visibleFlags;
        std::set<long> postPositions;
        // Flags stand 6 units apart, one per digit, so a race of 25 finishes at 150.
        const float finish = 6.0f * static_cast<float>(raceLength);
        // Steps of a running Quib are not round numbers, so positions pick up rounding errors.
        for (float position = RaceCourse::START; position <= finish + 6.0f; position += 0.97f) {
            course.world.Frame(position);
            for (const auto& flag : course.flags->DisplayedObjects()) {
                const float coursePosition = flag.displayedInstance->Position().x + position;
                const std::string number = RaceCourse::Number(*flag.displayedInstance);
                // Checked for off-screen flags too, so a reused instance must have its new number
                // before it scrolls into view. Rounding absorbs the drift: a flag found at 17.99
                // still counts as 18 / 6 = 3.
                ASSERT_EQ(number, std::to_string(std::lround(coursePosition / 6.0f))) << "at " << position;
                if (course.Visible(*course.flags, *flag.displayedInstance)) {
                    visibleFlags[number] = coursePosition;
                }
            }
            for (float post : BackgroundScene::CoursePositions(*course.posts)) {
                postPositions.insert(std::lround(post));
            }
        }
        // A race of 25 shows flags 1 to 24; the finish post stands where flag 25 would be.
        ASSERT_EQ(visibleFlags.size(), static_cast<size_t>(raceLength - 1));
        for (int flag = 1; flag < raceLength; ++flag) {
            ASSERT_TRUE(visibleFlags.count(std::to_string(flag))) << "flag " << flag;
            EXPECT_NEAR(visibleFlags[std::to_string(flag)], 6.0f * static_cast<float>(flag), 0.01f);
        }
        EXPECT_FALSE(visibleFlags.count(std::to_string(raceLength)));
        // Being a set, this also fails if a post turns up anywhere else, such as a third one a
        // full spacing beyond the finish.
        EXPECT_EQ(postPositions, (std::set<long>{0, 6L * raceLength}));
    }
}

TEST(FlagLayerControllerTest, NumbersAreTheNearestWholeFlagWithTiesToEven) {
    RaceCourse course;
    // Flags every 6 from 3: course positions 3, 9, 15 and 21 are halfway between two numbers.
    Sequence halfway("FlagLayer", "FLAG", 1, 6, 6, Sequence::SPACINGTYPE_PERIODIC_CENTERTOCENTER,
                     course.world.scene.Random());
    halfway.MinX = 3.0f;
    course.world.controller->SetDisplaySequence(halfway);
    course.world.controller->ResetDisplay(0.0f);
    std::map<long, std::string> numbers;
    for (float position = 0.0f; position <= 24.0f; position += 1.0f) {
        course.world.Frame(position);
        for (const auto& flag : course.flags->DisplayedObjects()) {
            numbers[std::lround(flag.displayedInstance->Position().x + position)] =
                RaceCourse::Number(*flag.displayedInstance);
        }
    }
    // The halves come out as 0.5 to 0, 1.5 to 2, 2.5 to 2 and 3.5 to 4. Rounding halves upwards
    // would give 1 and 3 for the first and third, so those two tell the rules apart. A position
    // that was never displayed reads as an empty string and fails.
    EXPECT_EQ(numbers[3], "0");
    EXPECT_EQ(numbers[9], "2");
    EXPECT_EQ(numbers[15], "2");
    EXPECT_EQ(numbers[21], "4");
}

TEST(FlagLayerControllerTest, NumbersPastFourDigitsShrinkToTheWidthOfFourAndAReusedFlagGrowsBack) {
    RaceCourse course;
    Sequence far("FlagLayer", "FLAG", 1, 6, 6, Sequence::SPACINGTYPE_PERIODIC_CENTERTOCENTER,
                 course.world.scene.Random());
    // The stretch runs from flag 9990 at 59940 to 10010 at 60060, crossing from four digits to
    // five at 60000.
    far.MinX = 6.0f * 9990;
    course.world.controller->SetDisplaySequence(far);
    float fourDigitWidth = 0.0f;
    std::set<std::string> fiveDigitNumbers;
    // Twice over the stretch: the second pass puts four-digit numbers on flags that showed five.
    for (int pass = 0; pass < 2; ++pass) {
        course.world.controller->ResetDisplay(far.MinX);
        for (float position = far.MinX; position <= 6.0f * 10010; position += 1.0f) {
            course.world.Frame(position);
            for (const auto& flag : course.flags->DisplayedObjects()) {
                const auto& label = *flag.displayedInstance->GetComponentInChildren<Engine::WorldText>();
                const float scale = label.Owner().LocalScale().x;
                // The rendered width is multiplied by the label's own scale to get the width as
                // shown, which is what must stay within the limit.
                const float width = label.GetRenderedValues().x * scale;
                if (label.Text().size() <= 4) {
                    ASSERT_FLOAT_EQ(scale, 1.0f) << label.Text();
                    // Keeps the widest four-digit number met so far. The stretch begins with
                    // four-digit flags, so a limit exists before the first five-digit number is
                    // compared with it.
                    fourDigitWidth = std::max(fourDigitWidth, width);
                } else {
                    fiveDigitNumbers.insert(label.Text());
                    ASSERT_LE(width, fourDigitWidth * 1.001f) << label.Text();
                }
            }
        }
    }
    // Shows that the run really reached five digits and measured a width, since the checks inside
    // the loop prove nothing if no such flag appeared.
    EXPECT_TRUE(fiveDigitNumbers.count("10000"));
    EXPECT_GT(fourDigitWidth, 0.0f);
}

} // namespace
