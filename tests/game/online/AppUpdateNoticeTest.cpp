/*
 * Checks the two button handlers of AppUpdateNotice against a headless application that records
 * the URLs opened and whether a quit was requested. The update button opens the store in both of
 * its cases, and the close flag decides whether the app quits too.
 */
#include "game/online/AppUpdateNotice.h"

#include "engine/app/HeadlessApplication.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(AppUpdateNoticeTest, TheUpdateButtonOpensTheStoreAndQuitsOnlyForARequiredUpdate) {
    struct Case {
        const char* what;
        bool required;
        bool update; // else the cancel button
        bool opensStore;
        bool quits;
    };
    for (const Case& c : {Case{"update, optional", false, true, true, false},
                          Case{"update, required", true, true, true, true},
                          Case{"cancel of a required update", true, false, false, true}}) {
        Engine::HeadlessApplication app;
        Zintra::Cloud::AppUpdateNotice notice(app, "https://store.example/zintra");
        // With the flag set, cancelling quits as well: the third case expects no URL and a quit,
        // so a required update cannot be put aside to go on playing.
        notice.SetCloseAppOnUpdateEvent(c.required);
        if (c.update) {
            notice.OnUpdateSelected();
        } else {
            notice.OnCloseSelected();
        }
        EXPECT_EQ(app.OpenedURLs(), c.opensStore ? std::vector<std::string>{"https://store.example/zintra"}
                                                 : std::vector<std::string>{})
            << c.what;
        EXPECT_EQ(app.QuitRequested(), c.quits) << c.what;
    }
}

} // namespace
