// This test program's allocation functions count while a test asks them to (see CountingAllocator).
#include "engine/animation/AnimatorControllerLibrary.h"
#include "engine/app/HeadlessApplication.h"
#include "engine/scene/Scene.h"
#include "engine/serialization/SceneFile.h"
#include "engine/ui/Button.h"
#include "engine/ui/DisplayComponentTypes.h"
#include "game/GameComponentTypes.h"
#include "game/ZintraController.h"
#include "game/race/PiDigits.h"
#include "library/ui/UserInterfaceComponentTypes.h"

#include "library/online/PlayFabManager.h"
#include "tests/common/CountingAllocator.h"
#include "tests/common/ScriptedTransport.h"
#include "tests/common/TempDirectory.h"
#include "tests/common/TestAssets.h"
#include "tests/game/RaceTestScene.h"

#include <gtest/gtest.h>

ZINTRA_COUNTING_ALLOCATOR

// The library's temporary buffers (std::stable_sort) use the nothrow forms; they must come from the
// same allocator as the delete above.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return TestSupport::CountingAllocator::Allocate(size);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept {
    return operator new(size, tag);
}

namespace {

// The shipped game scene with the shipped Quib, as the program loads them.
class ShippedGameScene : public testing::Test {
protected:
    ShippedGameScene() : scene(TestSupport::RaceTestScene::MakeApplication(data.Path())) {
        // A backend that refuses the login for good: nothing arrives during the measured frames.
        auto refusals = std::make_shared<TestSupport::ScriptedTransport::Log>();
        refusals->autoReply = std::make_unique<Orvalis::Cloud::PlayfabIntegration::TransportReply>(
            TestSupport::ScriptedTransport::Error(400, "InvalidTitleId", 1004, "Invalid title id"));
        Orvalis::Cloud::PlayfabIntegration::PlayFabManager::UseBackend(
            {"TEST", [refusals](Engine::Application&) {
                 return std::make_unique<TestSupport::ScriptedTransport>(refusals);
             }});
        Engine::DisplayComponentTypes::Register();
        Orvalis::UserInterface::UserInterfaceComponentTypes::Register();
        Engine::AnimatorControllerLibrary::SetAssetFolder(TestSupport::AssetDirectory());
        Zintra::GameComponentTypes::Register(Engine::Settings::Load(
            TestSupport::AssetDirectory() / "settings.json", data.Path() / "no-settings.json"));
        scene.Input().SetScreenSize(1080, 1920);
        for (const char* file : {"scenes/quib.json", "scenes/game.json"}) {
            Engine::SceneFile::Load(scene, TestSupport::AssetDirectory() / file);
        }
        game = &Zintra::ZintraController::Instance(scene);
        Frames(1);
    }

    ~ShippedGameScene() override { Orvalis::Cloud::PlayfabIntegration::PlayFabManager::UseBackend({}); }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            scene.RunFrame(TestSupport::RaceTestScene::FRAME);
        }
    }
    void Type(const std::string& digits, int framesBetween) {
        for (char digit : digits) {
            scene.Input().PressKey(Engine::Input::DigitKey(digit - '0'));
            Frames(1 + framesBetween);
        }
    }

    TestSupport::TempDirectory data;
    Engine::Scene scene;
    Zintra::ZintraController* game = nullptr;
};

// The billboards are shuffled from the clock, so the second race may show one the first never did:
// taking it from its pool must not allocate either.
TEST_F(ShippedGameScene, ARaceFrameAllocatesNothingOnceThePoolsAreWarm) {
    const std::string pi(Zintra::PiDigits::PiString.substr(0, 25));
    // A first race fills every layer's pools; a key press may allocate (the routines it starts, the
    // pi display's text), the frames between keys must not.
    game->OnDistanceRaceSelected(25);
    Type(pi, 14);
    Frames(120);
    ASSERT_TRUE(game->RaceIsComplete());

    game->OnDistanceRaceSelected(25);
    Frames(5);
    long allocations = 0;
    for (char digit : pi) {
        scene.Input().PressKey(Engine::Input::DigitKey(digit - '0'));
        Frames(1);
        TestSupport::CountingAllocator::Start();
        Frames(14);
        allocations += TestSupport::CountingAllocator::Stop();
    }
    TestSupport::CountingAllocator::Start();
    for (int i = 0; i < 300 && !game->RaceIsComplete(); ++i) {
        Frames(1);
    }
    allocations += TestSupport::CountingAllocator::Stop();
    EXPECT_TRUE(game->RaceIsComplete());
    EXPECT_EQ(allocations, 0);
}

TEST_F(ShippedGameScene, ThePadAndTheRaceButtonPlayAWholeRace) {
    scene.Find("Canvas/TitleScreenPanel/RaceButton")->GetComponent<Engine::Button>()->Click();
    ASSERT_EQ(game->GameState(), Zintra::GameStateEnum::FixedLengthRaceActive);
    for (char digit : std::string(Zintra::PiDigits::PiString.substr(0, 25))) {
        const std::string key = std::string("Canvas/GameUIPanel/Key") + digit + "Button";
        scene.Find(key)->GetComponent<Engine::Button>()->Click();
        Frames(10);
    }
    for (int i = 0; i < 600 && !game->RaceIsComplete(); ++i) {
        Frames(1);
    }
    EXPECT_TRUE(game->RaceIsComplete());
    EXPECT_EQ(game->TotalCorrectInputs(), 25);
    EXPECT_EQ(game->ErrorCount(), 0);
}

} // namespace
