#include "engine/core/Event.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

using Engine::Event;
using Engine::EventHandler;
using testing::ElementsAre;

namespace {
struct ClickArgs {
    std::string buttonName;
};

using ClickHandler = EventHandler<ClickArgs>;

struct Listener {
    std::vector<std::string> heard;
    void OnClick(void*, const ClickArgs& args) { heard.push_back("click " + args.buttonName); }
    void OnOther(void*, const ClickArgs& args) { heard.push_back("other " + args.buttonName); }
};
} // namespace

TEST(EventHandlers, HandlersBoundFromTheSameObjectAndMethodAreEqual) {
    Listener a;
    Listener b;
    EXPECT_EQ(ClickHandler::Bind(&a, &Listener::OnClick), ClickHandler::Bind(&a, &Listener::OnClick));
    EXPECT_NE(ClickHandler::Bind(&a, &Listener::OnClick), ClickHandler::Bind(&b, &Listener::OnClick));
    EXPECT_NE(ClickHandler::Bind(&a, &Listener::OnClick), ClickHandler::Bind(&a, &Listener::OnOther));

    const ClickHandler lambda = [](void*, const ClickArgs&) {};
    const ClickHandler copy = lambda;
    const ClickHandler sameCode = [](void*, const ClickArgs&) {};
    EXPECT_EQ(lambda, copy) << "a copy keeps its handler's identity";
    EXPECT_NE(lambda, sameCode);
    EXPECT_NE(lambda, ClickHandler::Bind(&a, &Listener::OnClick));
}

TEST(EventHandlers, HandlersKeyAMapByThatIdentity) {
    Listener a;
    Listener b;
    std::map<ClickHandler, int> counts;
    ++counts[ClickHandler::Bind(&a, &Listener::OnClick)];
    ++counts[ClickHandler::Bind(&b, &Listener::OnClick)];
    ++counts[ClickHandler::Bind(&a, &Listener::OnClick)];
    EXPECT_EQ(counts.size(), 2u);
    EXPECT_EQ(counts[ClickHandler::Bind(&a, &Listener::OnClick)], 2);
}

TEST(Events, InvokeCallsHandlersInOrderWithSenderAndArgs) {
    Listener listener;
    Event<ClickArgs> clicked;
    void* seenSender = nullptr;
    int sender = 0;
    clicked.Add(ClickHandler::Bind(&listener, &Listener::OnClick));
    clicked.Add([&seenSender](void* from, const ClickArgs&) { seenSender = from; });
    clicked.Add(ClickHandler::Bind(&listener, &Listener::OnOther));
    clicked.Invoke(&sender, {"Play"});
    EXPECT_THAT(listener.heard, ElementsAre("click Play", "other Play"));
    EXPECT_EQ(seenSender, &sender);
}

TEST(Events, RemoveTakesTheLastEqualHandlerAndReportsWhetherOneWasThere) {
    Listener listener;
    Event<ClickArgs> clicked;
    const auto handler = ClickHandler::Bind(&listener, &Listener::OnClick);
    clicked.Add(handler);
    clicked.Add(ClickHandler::Bind(&listener, &Listener::OnOther));
    clicked.Add(handler);
    EXPECT_TRUE(clicked.Remove(ClickHandler::Bind(&listener, &Listener::OnClick)));
    clicked.Invoke(nullptr, {"x"});
    EXPECT_THAT(listener.heard, ElementsAre("click x", "other x"));
    EXPECT_TRUE(clicked.Remove(handler));
    EXPECT_FALSE(clicked.Remove(handler));
    EXPECT_FALSE(clicked.Contains(handler));
    EXPECT_EQ(clicked.Count(), 1u);
    clicked.Clear();
    EXPECT_TRUE(clicked.IsEmpty());
}

TEST(Events, AHandlerChangingTheListDoesNotDisturbTheCallInProgress) {
    Event<ClickArgs> clicked;
    std::vector<std::string> calls;
    ClickHandler late = [&calls](void*, const ClickArgs&) { calls.push_back("late"); };
    ClickHandler first = [&](void*, const ClickArgs&) {
        calls.push_back("first");
        clicked.Remove(first);
        clicked.Add(late);
    };
    clicked.Add(first);
    clicked.Add([&calls](void*, const ClickArgs&) { calls.push_back("second"); });
    clicked.Invoke(nullptr, {});
    EXPECT_THAT(calls, ElementsAre("first", "second"));
    calls.clear();
    clicked.Invoke(nullptr, {});
    EXPECT_THAT(calls, ElementsAre("second", "late"));
}
