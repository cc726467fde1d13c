/*
 * Covers events, the handlers they call and the subscriptions that remove handlers again. A
 * handler has an identity, taken from its object and method or shared by copies of one lambda, and
 * removal and map keys depend on it. Add and Remove leave the lifetime to the caller, whereas
 * Subscribe returns an object that removes the handler when it ends. Further tests cover lists
 * changed during a call, events that move or die before their subscriptions, and events that only
 * their owner may raise.
 */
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

// Two methods with the same signature, so handlers can differ by method alone, and each leaves its
// own prefix to show which ran.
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
    // Same text as the first lambda but wrapped separately, so it gets a new identity; only
    // copying preserves one.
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
    // Binds a fresh handler equal to the first, so it raises that count to 2 instead of adding a
    // third key.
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
    // The list is click, other, click. Taking the last match leaves click, other; taking the first
    // would leave other, click, which the order check below would catch.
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
    // Captures itself by reference so that it can remove itself while running. The copy stored in
    // the event has the same identity, so Remove finds it.
    ClickHandler first = [&](void*, const ClickArgs&) {
        calls.push_back("first");
        clicked.Remove(first);
        clicked.Add(late);
    };
    clicked.Add(first);
    clicked.Add([&calls](void*, const ClickArgs&) { calls.push_back("second"); });
    clicked.Invoke(nullptr, {});
    // The call in progress keeps the list it started with: second still runs although first left
    // the list, and late waits for the next Invoke.
    EXPECT_THAT(calls, ElementsAre("first", "second"));
    calls.clear();
    clicked.Invoke(nullptr, {});
    EXPECT_THAT(calls, ElementsAre("second", "late"));
}

namespace {
// A subscriber that keeps its subscription, as a screen or an online delegate does.
struct Subscriber {
    // Ends with this object and takes the handler along, so the captured this is not called after
    // destruction.
    Engine::Subscription subscription;
    int heard = 0;
    explicit Subscriber(Event<ClickArgs>& event)
        : subscription(event.Subscribe([this](void*, const ClickArgs&) { ++heard; })) {}
};

// An event only its owner may raise.
class Door {
public:
    // The extra type arguments name the sender type handlers receive and the class allowed to
    // raise the event.
    Event<ClickArgs, Door, Door> opened;
    void Open() { opened.Invoke(this, {"door"}); }
};

// Asks whether an outsider's Invoke compiles. Access counts in a requires expression, so a
// forbidden call gives false instead of a build error.
template <typename E>
concept RaisableByAnyone = requires(E& event) {
    event.Invoke(nullptr, ClickArgs{});
};
} // namespace

TEST(Subscriptions, AHandlerEndsWithTheSubscriberThatOwnsIt) {
    Event<ClickArgs> clicked;
    int survivorHeard = 0;
    // The result has to be kept: a discarded Subscription would be destroyed at once and remove
    // its handler.
    const Engine::Subscription survivor =
        clicked.Subscribe([&survivorHeard](void*, const ClickArgs&) { ++survivorHeard; });
    {
        Subscriber subscriber(clicked);
        clicked.Invoke(nullptr, {});
        EXPECT_EQ(subscriber.heard, 1);
    }
    clicked.Invoke(nullptr, {}); // would call into the destroyed subscriber
    EXPECT_EQ(clicked.Count(), 1u);
    EXPECT_EQ(survivorHeard, 2);
}

TEST(Subscriptions, EndMoveAndReassignEachRemoveTheHandlerOnce) {
    Listener listener;
    Event<ClickArgs> clicked;
    const auto handler = ClickHandler::Bind(&listener, &Listener::OnClick);
    Engine::Subscription first = clicked.Subscribe(handler);
    Engine::Subscription second = clicked.Subscribe(handler);
    // Moving passes on the duty to remove and leaves first empty, so both entries are still there
    // after first.End().
    Engine::Subscription moved = std::move(first);
    first.End(); // empty: removes nothing
    EXPECT_EQ(clicked.Count(), 2u);
    moved.End();
    // A second End must do nothing; the other entry is an equal handler, and removing by equality
    // again would take it too.
    moved.End();
    EXPECT_EQ(clicked.Count(), 1u);
    second = clicked.Subscribe(ClickHandler::Bind(&listener, &Listener::OnOther));
    clicked.Invoke(nullptr, {"x"});
    EXPECT_THAT(listener.heard, ElementsAre("other x")) << "assigning ended the subscription it replaced";
}

TEST(Subscriptions, OutliveTheirEventAndFollowItWhenItMoves) {
    int heard = 0;
    Engine::Subscription orphan;
    {
        Event<ClickArgs> shortLived;
        // The subscription is assigned to a variable that outlives the event, so End has to notice
        // that the event is gone.
        orphan = shortLived.Subscribe([&heard](void*, const ClickArgs&) { ++heard; });
    }
    orphan.End(); // the event is gone: nothing to remove, nothing touched

    std::vector<Event<ClickArgs>> events(1);
    Engine::Subscription subscription = events[0].Subscribe([&heard](void*, const ClickArgs&) { ++heard; });
    // Growing the vector puts the event at another address, so a subscription that remembered the
    // old one would fail to remove its handler below.
    events.resize(64); // moves the event
    events[0].Invoke(nullptr, {});
    EXPECT_EQ(heard, 1);
    subscription.End();
    EXPECT_TRUE(events[0].IsEmpty());
}

TEST(Subscriptions, OnlyTheOwnerRaisesAnOwnedEvent) {
    EXPECT_FALSE((RaisableByAnyone<Event<ClickArgs, Door, Door>>));
    EXPECT_TRUE((RaisableByAnyone<Event<ClickArgs>>));
    Door door;
    std::string heard;
    const Engine::Subscription subscription =
        door.opened.Subscribe([&heard](Door*, const ClickArgs& args) { heard = args.buttonName; });
    door.Open();
    EXPECT_EQ(heard, "door");
}
