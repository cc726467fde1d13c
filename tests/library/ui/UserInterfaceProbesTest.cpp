/*
 * Pins the JSON that UserInterfaceProbes builds from the panels in use and the messages on screen.
 * The tests show things through the real managers, let some frames pass and then compare the
 * output, in which order matters: the topmost panel and the newest message come first.
 */
#include "library/ui/UserInterfaceProbes.h"
#include "PanelTestScene.h"

#include <gtest/gtest.h>

namespace {

using namespace Orvalis::UserInterface;
using TestSupport::PanelTestScene;

TEST(UserInterfaceProbesTest, PanelsAreListedTopmostFirstWithTheirModalAndFadingState) {
    PanelTestScene ui;
    EXPECT_EQ(UserInterfaceProbes::Panels(*ui.manager), nlohmann::ordered_json::array());
    PanelSystem::PanelController& main = ui.InUse("MainPanel");
    PanelSystem::PanelController& options = ui.InUse("OptionsPanel");
    options.ShowPanel(true);
    main.ShowPanel(false);
    ui.Frame();
    // No frame runs after this, so the panel is still fading and is listed as showing too.
    main.ClosePanel(false);

    EXPECT_EQ(UserInterfaceProbes::Panels(*ui.manager).dump(),
              R"([{"name":"MainPanel","modal":false,"showing":true,"fading":true},)"
              R"({"name":"OptionsPanel","modal":true,"showing":true,"fading":false}])");
}

TEST(UserInterfaceProbesTest, MessagesAreListedNewestFirstWithTheirOpacity) {
    PanelTestScene ui;
    DisplayMessageManager& messages = DisplayMessageManager::Instance(ui.scene);
    messages.SetDisplayMessageSettings(5.0f, 2, 10.0f, 2.0f, 1);
    messages.DisplayMessage("Oops!", 1.0f, 1.0f);
    ui.Frames(3);
    messages.DisplayMessage("Restart!");
    // By now the first message is partway through its fade while the newer one is still fully
    // opaque.
    ui.RunFor(1.5f);

    const nlohmann::ordered_json lines = UserInterfaceProbes::Messages(messages);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["text"], "Restart!");
    EXPECT_FLOAT_EQ(lines[0]["opacity"].get<float>(), 1.0f);
    EXPECT_EQ(lines[1]["text"], "Oops!");
    EXPECT_GT(lines[1]["opacity"].get<float>(), 0.0f);
    EXPECT_LT(lines[1]["opacity"].get<float>(), 1.0f);
}

} // namespace
