/*
 * Pins down how Engine::Event calls, adds and drops subscribers, and how a Connection ties a
 * subscription to a scope. Subscribers append a line to a shared trace when called, so comparing
 * the trace checks both who was reached and in what order. The later tests change the list while a
 * raise is running, or destroy the event or the subscriber first, where the rules matter for
 * memory safety.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/Component.h"
#include "engine/Connection.h"
#include "engine/Event.h"
#include "engine/Node.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"

using Engine::Connection;
using Engine::Event;

namespace {

using Trace = std::vector<std::string>;

// Holds the trace by reference, so two listeners write into one sequence and their relative order
// is visible.
struct Listener {
    std::string name;
    Trace& trace;
    void OnPing() { trace.push_back(name + ".OnPing"); }
    void OnPong() { trace.push_back(name + ".OnPong"); }
    void OnValue(int value, const std::string& label) {
        trace.push_back(name + " " + label + "=" + std::to_string(value));
    }
};

// Free functions have no object to carry the trace, so they reach it through this pointer. It is
// set between SetUp and TearDown; calling them outside that span would dereference null.
Trace* freeTrace = nullptr;
void FreePing() {
    freeTrace->push_back("FreePing");
}
void OtherFreePing() {
    freeTrace->push_back("OtherFreePing");
}

class EventFixture : public ::testing::Test {
protected:
    void SetUp() override { freeTrace = &trace; }
    void TearDown() override { freeTrace = nullptr; }

    // Declared before the listeners, which bind a reference to it, and so destroyed after them.
    Trace trace;
    Listener a{"a", trace};
    Listener b{"b", trace};
    Event<> ping;
};

TEST_F(EventFixture, RaisesSubscribersInSubscriptionOrderWithTheirArguments) {
    Event<int, const std::string&> valueChanged;
    // Subscribing b before a shows that the order comes from the calls and not from the objects'
    // order in the fixture.
    valueChanged.Subscribe(&b, &Listener::OnValue);
    valueChanged.Subscribe(&a, &Listener::OnValue);
    valueChanged.Raise(3, "stars");
    EXPECT_EQ(trace, (Trace{"b stars=3", "a stars=3"}));
}

TEST_F(EventFixture, RaiseWithoutSubscribersDoesNothing) {
    EXPECT_FALSE(ping.HasSubscribers());
    ping.Raise();
    ping.Subscribe(&a, &Listener::OnPing);
    // Removing the last subscriber must bring the event back to the same state as one that never
    // had any.
    ping.Unsubscribe(&a, &Listener::OnPing);
    EXPECT_FALSE(ping.HasSubscribers());
    ping.Raise();
    EXPECT_TRUE(trace.empty());
}

TEST_F(EventFixture, UnsubscribeMatchesObjectAndMethodTogether) {
    ping.Subscribe(&a, &Listener::OnPing);
    ping.Subscribe(&a, &Listener::OnPong);
    ping.Subscribe(&b, &Listener::OnPing);
    ping.Unsubscribe(&a, &Listener::OnPing);
    ping.Unsubscribe(&b, &Listener::OnPong);  // never subscribed: no effect
    ping.Raise();
    EXPECT_EQ(trace, (Trace{"a.OnPong", "b.OnPing"}));
}

// From a, b, a the removal must leave a, b. Removing the oldest match instead would leave b, a,
// which the second trace would reveal.
TEST_F(EventFixture, DuplicatesAreCalledEachTimeAndUnsubscribeRemovesTheMostRecent) {
    ping.Subscribe(&a, &Listener::OnPing);
    ping.Subscribe(&b, &Listener::OnPing);
    ping.Subscribe(&a, &Listener::OnPing);
    ping.Raise();
    EXPECT_EQ(trace, (Trace{"a.OnPing", "b.OnPing", "a.OnPing"}));

    trace.clear();
    ping.Unsubscribe(&a, &Listener::OnPing);
    ping.Raise();
    EXPECT_EQ(trace, (Trace{"a.OnPing", "b.OnPing"}));
}

TEST_F(EventFixture, FreeFunctionsSubscribeAndUnsubscribeByAddress) {
    ping.Subscribe(&FreePing);
    ping.Subscribe(&OtherFreePing);
    ping.Unsubscribe(&FreePing);
    ping.Raise();
    EXPECT_EQ(trace, (Trace{"OtherFreePing"}));
}

TEST_F(EventFixture, LambdaTokensRemoveOnlyTheirOwnSubscription) {
    const auto first = ping.Subscribe([this] { trace.push_back("first"); });
    const auto second = ping.Subscribe([this] { trace.push_back("second"); });
    EXPECT_NE(first, second);
    ping.Unsubscribe(first);
    // A spent token matches nothing; the second call must not remove the other lambda.
    ping.Unsubscribe(first);
    ping.Raise();
    EXPECT_EQ(trace, (Trace{"second"}));
    ping.Unsubscribe(second);
    EXPECT_FALSE(ping.HasSubscribers());
}

TEST_F(EventFixture, SubscriberRemovedDuringARaiseIsStillReachedByThatRaise) {
    // Declared ahead of the lambda, which captures it by reference, because the token is known
    // only once Subscribe has returned.
    Event<>::Token selfToken = 0;
    selfToken = ping.Subscribe([&] {
        trace.push_back("self-removing");
        ping.Unsubscribe(selfToken);
        // Removes a subscriber that this raise has not reached yet. It still gets this call and is
        // gone from the next raise, which leaves just a. The lambda also has to stay alive while
        // it runs, although it has just removed itself.
        ping.Unsubscribe(&b, &Listener::OnPing);
    });
    ping.Subscribe(&a, &Listener::OnPing);
    ping.Subscribe(&b, &Listener::OnPing);

    ping.Raise();
    EXPECT_EQ(trace, (Trace{"self-removing", "a.OnPing", "b.OnPing"}));
    trace.clear();
    ping.Raise();
    EXPECT_EQ(trace, (Trace{"a.OnPing"}));
}

TEST_F(EventFixture, SubscriberAddedDuringARaiseWaitsForTheNextRaise) {
    bool added = false;
    ping.Subscribe([&] {
        trace.push_back("adder");
        // exchange returns the old flag, so the subscription is made on the first call alone;
        // without it the second raise would add a again.
        if (!std::exchange(added, true)) ping.Subscribe(&a, &Listener::OnPing);
    });
    ping.Raise();
    EXPECT_EQ(trace, (Trace{"adder"}));
    ping.Raise();
    EXPECT_EQ(trace, (Trace{"adder", "adder", "a.OnPing"}));
}

// The outer raise logs "outer 0", removes a and raises again. The inner raise sees the shortened
// list and logs "outer 1", where depth is already 1 and the recursion ends. Back in the outer
// raise, a is still called because that raise began with a in the list.
TEST_F(EventFixture, NestedRaiseSeesTheListAsItIsThen) {
    int depth = 0;
    ping.Subscribe([&] {
        trace.push_back("outer " + std::to_string(depth));
        if (depth++ == 0) {
            ping.Unsubscribe(&a, &Listener::OnPing);
            ping.Raise();
        }
    });
    ping.Subscribe(&a, &Listener::OnPing);
    ping.Raise();
    EXPECT_EQ(trace, (Trace{"outer 0", "outer 1", "a.OnPing"}));
}

TEST_F(EventFixture, ClearRemovesEverySubscriber) {
    ping.Subscribe(&a, &Listener::OnPing);
    ping.Subscribe([this] { trace.push_back("lambda"); });
    ping.Clear();
    ping.Raise();
    EXPECT_TRUE(trace.empty());
}

// The handles end their subscriptions in their destructors, so the raise after the block adds
// nothing to the trace.
TEST_F(EventFixture, ConnectionUnsubscribesWhenItGoesOutOfScope) {
    {
        const Connection member = ping.Connect(&a, &Listener::OnPing);
        const Connection lambda = ping.Connect([this] { trace.push_back("lambda"); });
        ping.Raise();
        EXPECT_EQ(trace, (Trace{"a.OnPing", "lambda"}));
    }
    EXPECT_FALSE(ping.HasSubscribers());
    ping.Raise();
    EXPECT_EQ(trace, (Trace{"a.OnPing", "lambda"}));
}

TEST_F(EventFixture, MovedConnectionKeepsItsOneSubscription) {
    Connection moved;
    {
        // Ownership goes from first to moved, to second and back to moved. At the end of the block
        // first and second are destroyed empty; had either kept its claim, a would be unsubscribed
        // before the raise.
        Connection first = ping.Connect(&a, &Listener::OnPing);
        moved = std::move(first);
        Connection second(std::move(moved));
        moved = std::move(second);
    }  // the moved-from handles undo nothing
    ping.Raise();
    EXPECT_EQ(trace, (Trace{"a.OnPing"}));

    // Taking another subscription ends the one the handle held.
    moved = ping.Connect(&b, &Listener::OnPing);
    trace.clear();
    ping.Raise();
    EXPECT_EQ(trace, (Trace{"b.OnPing"}));

    moved.Disconnect();
    // Disconnecting an empty handle has no effect.
    moved.Disconnect();
    EXPECT_FALSE(ping.HasSubscribers());
}

// Subscriptions of the same object and method remain separate: ending the first handle turns a, b,
// a into b, a, whereas Unsubscribe would have removed the later one.
TEST_F(EventFixture, ConnectionsKeepIdentityDuplicatesAndOrder) {
    Connection first = ping.Connect(&a, &Listener::OnPing);
    ping.Subscribe(&b, &Listener::OnPing);
    Connection second = ping.Connect(&a, &Listener::OnPing);
    ping.Raise();
    EXPECT_EQ(trace, (Trace{"a.OnPing", "b.OnPing", "a.OnPing"}));

    // A handle ends its own subscription, not the most recent one of the same pair.
    first.Disconnect();
    trace.clear();
    ping.Raise();
    EXPECT_EQ(trace, (Trace{"b.OnPing", "a.OnPing"}));

    // Unsubscribing the pair removes the connected subscription too; its handle then has nothing left.
    ping.Unsubscribe(&a, &Listener::OnPing);
    ping.Subscribe(&a, &Listener::OnPong);
    // The subscription behind this handle is already gone, so the call must leave the newer
    // a.OnPong in place.
    second.Disconnect();
    trace.clear();
    ping.Raise();
    EXPECT_EQ(trace, (Trace{"b.OnPing", "a.OnPong"}));
}

TEST_F(EventFixture, ConnectionDisconnectedDuringARaiseIsStillReachedByThatRaise) {
    // Created empty and assigned afterwards, so that the lambda can capture by reference the
    // handle that controls it.
    Connection self;
    self = ping.Connect([&] {
        trace.push_back("self-removing");
        self.Disconnect();
    });
    ping.Subscribe(&a, &Listener::OnPing);
    ping.Raise();
    ping.Raise();
    EXPECT_EQ(trace, (Trace{"self-removing", "a.OnPing", "a.OnPing"}));
}

// After Clear, an old handle must not mistake a newcomer for its own subscription, as it would if
// it went by position in the list.
TEST_F(EventFixture, ConnectionMadeBeforeClearLeavesLaterSubscribersAlone) {
    Connection stale = ping.Connect(&a, &Listener::OnPing);
    ping.Clear();
    ping.Subscribe(&b, &Listener::OnPing);
    ping.Subscribe([this] { trace.push_back("lambda"); });
    stale.Disconnect();
    ping.Raise();
    EXPECT_EQ(trace, (Trace{"b.OnPing", "lambda"}));
}

// The event dies while the handle still refers to it. Disconnect must notice this and leave the
// destroyed event's memory alone.
TEST_F(EventFixture, ConnectionOutlivingItsEventUndoesNothing) {
    Connection connection;
    {
        Event<int, const std::string&> shortLived;
        connection = shortLived.Connect(&a, &Listener::OnValue);
        shortLived.Raise(1, "once");
    }
    connection.Disconnect();
    EXPECT_EQ(trace, (Trace{"a once=1"}));
}

// A subscriber that is an engine object: a component.
class Counter final : public Engine::Component {
public:
    explicit Counter(Trace& trace) : trace_(trace) {}
    // Reads the name through the node, so a call on a destroyed component would touch freed memory
    // and not merely add a line.
    void OnPing() { trace_.push_back(node().name() + ".OnPing"); }

private:
    Trace& trace_;
};

// The first two raises give two lines each, because Destroy leaves the objects alive until
// FlushDestroyed. The third raise adds none, and after it the event counts no subscribers. The
// handle then has nothing left to undo.
TEST_F(EventFixture, ComponentDestroyedWithoutUnsubscribingIsSkipped) {
    Engine::Node& first = Engine::Scene::Active().CreateRoot("first");
    Engine::Node& second = Engine::Scene::Active().CreateRoot("second");
    ping.Subscribe(&first.AddComponent<Counter>(trace), &Counter::OnPing);
    Connection connected = ping.Connect(&second.AddComponent<Counter>(trace), &Counter::OnPing);
    ping.Raise();

    Engine::Runtime::Destroy(first);
    Engine::Runtime::Destroy(second);
    ping.Raise();  // destruction waits for the end of the frame: both still hear it
    Engine::Runtime::FlushDestroyed();
    ping.Raise();
    EXPECT_FALSE(ping.HasSubscribers());
    connected.Disconnect();

    EXPECT_EQ(trace, (Trace{"first.OnPing", "second.OnPing", "first.OnPing", "second.OnPing"}));
}

TEST_F(EventFixture, SubscriberDestroyedByAnEarlierOneInTheSameRaiseIsSkipped) {
    // Owned by the test and not by the scene, so reset() destroys the node and its component at
    // once, in the middle of the raise, with no wait for the end of the frame.
    auto node = std::make_unique<Engine::Node>("doomed");
    Counter& counter = node->AddComponent<Counter>(trace);
    ping.Subscribe([&] {
        trace.push_back("destroyer");
        node.reset();
    });
    ping.Subscribe(&counter, &Counter::OnPing);
    // The pointer is taken while the node still exists; the destroyer does not run until the
    // raise.
    ping.Subscribe(node.get(), &Engine::Node::root);  // a node is checked the same way
    ping.Subscribe(&a, &Listener::OnPing);
    ping.Raise();
    EXPECT_EQ(trace, (Trace{"destroyer", "a.OnPing"}));
}

}  // namespace
