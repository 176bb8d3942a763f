/*
 * Checks whom an event calls, in what order, and how a subscription ends. Listeners append text to
 * one shared trace, and each runtime test compares it with the expected sequence or checks whether
 * subscribers remain. Subscribe is undone by naming the same pair, function or token, while
 * Connect hands back a handle that ends its subscription when destroyed or replaced. The later
 * tests change the subscriber list from inside a running raise: a table of endings is run against
 * one harness, followed by subscribers that remove themselves, add others or raise again. Free
 * functions have no object to hold the trace, so they reach it through a global pointer that the
 * fixtures set and clear.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "engine/Component.h"
#include "engine/Connection.h"
#include "engine/Event.h"
#include "engine/Node.h"
#include "engine/Object.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"

using Engine::Connection;
using Engine::Event;

namespace {

using EventTrace = std::vector<std::string>;

// Subscribes by identity, as an engine object does.
struct EventListener : Engine::Object {
    EventListener(std::string name, EventTrace& trace) : name(std::move(name)), trace(trace) {}
    std::string name;
    // A reference, so the trace must outlive every listener that writes to it.
    EventTrace& trace;
    void OnPing() { trace.push_back(name + ".OnPing"); }
    void OnPong() { trace.push_back(name + ".OnPong"); }
    void OnValue(int value, const std::string& label) {
        trace.push_back(name + " " + label + "=" + std::to_string(value));
    }
};

// A plain class: it can only hold a Connection.
struct PlainEventListener {
    std::string name;
    EventTrace& trace;
    // Declared last, so destroyed first: the subscription ends while the other members still
    // exist.
    Connection connection;
    void OnPing() { trace.push_back(name + ".OnPing"); }
};

// Asks whether the Subscribe call would compile. A refusal makes the concept false instead of
// breaking the build, so the refusal itself can be asserted below.
template <class E, class T>
concept SubscribesByIdentity = requires(E& event, T* object) {
    event.Subscribe(object, &T::OnPing);
};
// The positive case guards the negative one: if the expression were ill-formed for some other
// reason, the concept would be false for both types and this line would fail.
static_assert(SubscribesByIdentity<Event<>, EventListener>);
static_assert(!SubscribesByIdentity<Event<>, PlainEventListener>,
              "a plain class that could be freed while subscribed must Connect");

// Set only while a fixture's test runs. The free functions dereference it unchecked, so they must
// not be raised outside that time.
EventTrace* freeTrace = nullptr;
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

    // Order matters: the listeners bind to the trace, so it comes first, and the event comes last
    // so that it is destroyed before the listeners it points to.
    EventTrace trace;
    EventListener a{"a", trace};
    EventListener b{"b", trace};
    Event<> ping;
};

TEST_F(EventFixture, RaisesSubscribersInSubscriptionOrderWithTheirArguments) {
    Event<int, const std::string&> valueChanged;
    // b goes in before a so that the expected order differs from the order in which the listeners
    // were declared.
    valueChanged.Subscribe(&b, &EventListener::OnValue);
    valueChanged.Subscribe(&a, &EventListener::OnValue);
    valueChanged.Raise(3, "stars");
    EXPECT_EQ(trace, (EventTrace{"b stars=3", "a stars=3"}));
}

TEST_F(EventFixture, RaiseWithoutSubscribersDoesNothing) {
    EXPECT_FALSE(ping.HasSubscribers());
    ping.Raise();
    // An event that had a subscriber and lost it must behave like one that never had any.
    ping.Subscribe(&a, &EventListener::OnPing);
    ping.Unsubscribe(&a, &EventListener::OnPing);
    EXPECT_FALSE(ping.HasSubscribers());
    ping.Raise();
    EXPECT_TRUE(trace.empty());
}

// Three pairs go in and only (a, OnPing) leaves. The object a and the method OnPing each remain in
// another pair, so matching on either half alone would remove too much.
TEST_F(EventFixture, UnsubscribeMatchesObjectAndMethodTogether) {
    ping.Subscribe(&a, &EventListener::OnPing);
    ping.Subscribe(&a, &EventListener::OnPong);
    ping.Subscribe(&b, &EventListener::OnPing);
    ping.Unsubscribe(&a, &EventListener::OnPing);
    ping.Unsubscribe(&b, &EventListener::OnPong);  // never subscribed: no effect
    ping.Raise();
    EXPECT_EQ(trace, (EventTrace{"a.OnPong", "b.OnPing"}));
}

TEST_F(EventFixture, DuplicatesAreCalledEachTimeAndUnsubscribeRemovesTheMostRecent) {
    ping.Subscribe(&a, &EventListener::OnPing);
    ping.Subscribe(&b, &EventListener::OnPing);
    ping.Subscribe(&a, &EventListener::OnPing);
    ping.Raise();
    EXPECT_EQ(trace, (EventTrace{"a.OnPing", "b.OnPing", "a.OnPing"}));

    trace.clear();
    // The list is a, b, a. Dropping the last entry leaves a, b; dropping the first would leave b,
    // a, which the trace would show.
    ping.Unsubscribe(&a, &EventListener::OnPing);
    ping.Raise();
    EXPECT_EQ(trace, (EventTrace{"a.OnPing", "b.OnPing"}));
}

// Both functions have the same type, so only the address tells them apart.
TEST_F(EventFixture, FreeFunctionsSubscribeAndUnsubscribeByAddress) {
    ping.Subscribe(&FreePing);
    ping.Subscribe(&OtherFreePing);
    ping.Unsubscribe(&FreePing);
    ping.Raise();
    EXPECT_EQ(trace, (EventTrace{"OtherFreePing"}));
}

TEST_F(EventFixture, LambdaTokensRemoveOnlyTheirOwnSubscription) {
    const auto first = ping.Subscribe([this] { trace.push_back("first"); });
    const auto second = ping.Subscribe([this] { trace.push_back("second"); });
    EXPECT_NE(first, second);
    ping.Unsubscribe(first);
    // A spent token must do nothing the second time, and in particular must not remove the
    // subscriber that is left.
    ping.Unsubscribe(first);
    ping.Raise();
    EXPECT_EQ(trace, (EventTrace{"second"}));
    ping.Unsubscribe(second);
    EXPECT_FALSE(ping.HasSubscribers());
}

TEST_F(EventFixture, ClearRemovesEverySubscriber) {
    ping.Subscribe(&a, &EventListener::OnPing);
    ping.Subscribe([this] { trace.push_back("lambda"); });
    ping.Clear();
    ping.Raise();
    EXPECT_TRUE(trace.empty());
}

TEST_F(EventFixture, ConnectionUnsubscribesWhenItGoesOutOfScope) {
    {
        const Connection member = ping.Connect(&a, &EventListener::OnPing);
        const Connection lambda = ping.Connect([this] { trace.push_back("lambda"); });
        ping.Raise();
        EXPECT_EQ(trace, (EventTrace{"a.OnPing", "lambda"}));
    }
    // Both handles were destroyed at the brace above. The trace is not cleared, so the unchanged
    // two entries show that the second raise called nobody.
    EXPECT_FALSE(ping.HasSubscribers());
    ping.Raise();
    EXPECT_EQ(trace, (EventTrace{"a.OnPing", "lambda"}));
}

TEST_F(EventFixture, PlainClassConnectedIsNotCalledOnceFreed) {
    auto plain = std::make_unique<PlainEventListener>(PlainEventListener{"plain", trace, {}});
    // Connected only once the object sits at its final heap address, because the subscription
    // refers to that address. Resetting the pointer destroys the member handle, which ends the
    // subscription.
    plain->connection = ping.Connect(plain.get(), &PlainEventListener::OnPing);
    ping.Raise();
    plain.reset();
    ping.Raise();
    EXPECT_EQ(trace, (EventTrace{"plain.OnPing"}));
}

TEST_F(EventFixture, MovedConnectionKeepsItsOneSubscription) {
    Connection moved;
    {
        // The one subscription travels from first to moved to second and back to moved. At the
        // brace second and first are destroyed empty, so if moving did not empty the source, the
        // subscription would end there.
        Connection first = ping.Connect(&a, &EventListener::OnPing);
        moved = std::move(first);
        Connection second(std::move(moved));
        moved = std::move(second);
    }  // the moved-from handles undo nothing
    ping.Raise();
    EXPECT_EQ(trace, (EventTrace{"a.OnPing"}));

    // Taking another subscription ends the one the handle held.
    moved = ping.Connect(&b, &EventListener::OnPing);
    trace.clear();
    ping.Raise();
    EXPECT_EQ(trace, (EventTrace{"b.OnPing"}));

    moved.Disconnect();
    // Disconnecting an already empty handle is allowed and has no effect.
    moved.Disconnect();
    EXPECT_FALSE(ping.HasSubscribers());
}

TEST_F(EventFixture, ConnectionsKeepIdentityDuplicatesAndOrder) {
    Connection first = ping.Connect(&a, &EventListener::OnPing);
    ping.Subscribe(&b, &EventListener::OnPing);
    Connection second = ping.Connect(&a, &EventListener::OnPing);
    ping.Raise();
    EXPECT_EQ(trace, (EventTrace{"a.OnPing", "b.OnPing", "a.OnPing"}));

    // A handle ends its own subscription, not the most recent one of the same pair.
    first.Disconnect();
    trace.clear();
    ping.Raise();
    EXPECT_EQ(trace, (EventTrace{"b.OnPing", "a.OnPing"}));

    // Unsubscribing the pair removes the connected subscription too; its handle then has nothing left.
    ping.Unsubscribe(&a, &EventListener::OnPing);
    // Added after the handle's own subscription is gone, so the Disconnect below would expose a
    // handle that removes whatever it finds for the same object.
    ping.Subscribe(&a, &EventListener::OnPong);
    second.Disconnect();
    trace.clear();
    ping.Raise();
    EXPECT_EQ(trace, (EventTrace{"b.OnPing", "a.OnPong"}));
}

TEST_F(EventFixture, ConnectionMadeBeforeClearLeavesLaterSubscribersAlone) {
    Connection stale = ping.Connect(&a, &EventListener::OnPing);
    ping.Clear();
    ping.Subscribe(&b, &EventListener::OnPing);
    ping.Subscribe([this] { trace.push_back("lambda"); });
    // The handle's subscription was first in the list, a place b now holds. Matching by position
    // instead of by identity would remove b here.
    stale.Disconnect();
    ping.Raise();
    EXPECT_EQ(trace, (EventTrace{"b.OnPing", "lambda"}));
}

TEST_F(EventFixture, ConnectionOutlivingItsEventUndoesNothing) {
    Connection connection;
    {
        Event<int, const std::string&> shortLived;
        connection = shortLived.Connect(&a, &EventListener::OnValue);
        shortLived.Raise(1, "once");
    }
    // The event is already destroyed, so the handle has to know that without touching it.
    connection.Disconnect();
    EXPECT_EQ(trace, (EventTrace{"a once=1"}));
}

// A subscriber that is an engine object: a component.
class EventCounter final : public Engine::Component {
public:
    explicit EventCounter(EventTrace& trace) : trace_(trace) {}
    // The node's name is read at call time, so the trace shows which node was heard and the call
    // needs the node to be alive.
    void OnPing() { trace_.push_back(node().name() + ".OnPing"); }

private:
    EventTrace& trace_;
};

// A component that keeps its own handle, as the game's do.
class EventHearer final : public Engine::Component {
public:
    // The subscription is made in the constructor. connection_ is declared after trace_, so the
    // trace is bound before the event can call in, and the handle goes first on destruction.
    EventHearer(Event<>& event, EventTrace& trace)
        : trace_(trace), connection_(event.Connect(this, &EventHearer::OnPing)) {}
    void OnPing() { trace_.push_back("hearer.OnPing"); }

private:
    EventTrace& trace_;
    Connection connection_;
};

TEST_F(EventFixture, ComponentDestroyedWithoutUnsubscribingIsSkipped) {
    Engine::Node& first = Engine::Scene::Active().CreateRoot("first");
    Engine::Node& second = Engine::Scene::Active().CreateRoot("second");
    // One component uses Subscribe and the other Connect, to show that both routes end with the
    // component although neither is undone by hand.
    ping.Subscribe(&first.AddComponent<EventCounter>(trace), &EventCounter::OnPing);
    Connection connected = ping.Connect(&second.AddComponent<EventCounter>(trace), &EventCounter::OnPing);
    ping.Raise();

    Engine::Runtime::Destroy(first);
    Engine::Runtime::Destroy(second);
    ping.Raise();  // destruction waits for the end of the frame: both still hear it
    // This is where the nodes and their components really go. The raise after it adds nothing, so
    // the trace holds two calls from each.
    Engine::Runtime::FlushDestroyed();
    ping.Raise();
    EXPECT_FALSE(ping.HasSubscribers());
    // The component's end already ended the subscription, so the surviving handle has nothing left
    // to undo.
    connected.Disconnect();

    EXPECT_EQ(trace, (EventTrace{"first.OnPing", "second.OnPing", "first.OnPing", "second.OnPing"}));
}

// What a subscriber ahead in the same raise does to the one under test (the "victim"): each way a
// subscription can end. The victim is never called by that raise nor by a later one; the
// subscriber behind it still is, unless the event itself went.
struct EventEndHarness {
    explicit EventEndHarness(EventTrace& trace) : trace(trace) {}
    EventTrace& trace;
    // Held by pointer so that a case can destroy the event in the middle of its own raise. As it
    // is declared ahead of the handles and listeners, it outlives them when the harness is torn
    // down, unless a case has reset it.
    std::unique_ptr<Event<>> event = std::make_unique<Event<>>();
    Connection connection;
    Event<>::Token token = 0;
    std::unique_ptr<EventListener> listener;
    std::unique_ptr<PlainEventListener> plain;
    std::unique_ptr<Engine::Node> node;
};

struct EventEndCase {
    // Also becomes part of the test's name, so it must be unique and made only of letters, digits
    // or underscores, as GoogleTest requires.
    const char* name;
    // Subscribes the victim; returns what ends it.
    std::function<std::function<void()>(EventEndHarness&)> subscribe;
    // True where the whole list goes and not just the victim; then the subscriber behind it is not
    // called either.
    bool eventGoes = false;
};

// GoogleTest finds this by argument lookup when it prints a parameter; without it a failure would
// show the struct's raw bytes.
void PrintTo(const EventEndCase& endCase, std::ostream* out) {
    *out << endCase.name;
}

void VictimPing() {
    freeTrace->push_back("victim");
}

const EventEndCase kEventEndCases[] = {
    {"HandleDisconnected",
     [](EventEndHarness& h) {
         // h is itself a reference, so capturing it by reference binds to the harness and stays
         // valid after this function returns. The same holds for the other cases.
         h.connection = h.event->Connect([&h] { h.trace.push_back("victim"); });
         return std::function<void()>([&h] { h.connection.Disconnect(); });
     }},
    {"HandleReplaced",
     [](EventEndHarness& h) {
         h.connection = h.event->Connect([&h] { h.trace.push_back("victim"); });
         // Nothing is disconnected by name: assigning an empty handle over the old one is what
         // ends the subscription.
         return std::function<void()>([&h] { h.connection = Connection(); });
     }},
    {"UnsubscribedByToken",
     [](EventEndHarness& h) {
         h.token = h.event->Subscribe([&h] { h.trace.push_back("victim"); });
         return std::function<void()>([&h] { h.event->Unsubscribe(h.token); });
     }},
    {"UnsubscribedByObjectAndMethod",
     [](EventEndHarness& h) {
         h.listener = std::make_unique<EventListener>("victim", h.trace);
         h.event->Subscribe(h.listener.get(), &EventListener::OnPing);
         return std::function<void()>(
             [&h] { h.event->Unsubscribe(h.listener.get(), &EventListener::OnPing); });
     }},
    {"UnsubscribedFreeFunction",
     [](EventEndHarness& h) {
         h.event->Subscribe(&VictimPing);
         return std::function<void()>([&h] { h.event->Unsubscribe(&VictimPing); });
     }},
    {"EngineObjectFreed",
     [](EventEndHarness& h) {
         h.listener = std::make_unique<EventListener>("victim", h.trace);
         h.event->Subscribe(h.listener.get(), &EventListener::OnPing);
         // No Unsubscribe here: destroying the engine object must be enough, even while the event
         // is walking its list.
         return std::function<void()>([&h] { h.listener.reset(); });
     }},
    {"PlainOwnerOfTheHandleFreed",
     [](EventEndHarness& h) {
         h.plain = std::make_unique<PlainEventListener>(PlainEventListener{"victim", h.trace, {}});
         h.plain->connection = h.event->Connect(h.plain.get(), &PlainEventListener::OnPing);
         return std::function<void()>([&h] { h.plain.reset(); });
     }},
    {"ComponentFreedWithItsNode",
     [](EventEndHarness& h) {
         h.node = std::make_unique<Engine::Node>("victim");
         h.event->Subscribe(&h.node->AddComponent<EventCounter>(h.trace), &EventCounter::OnPing);
         // The node is owned directly and freed at once, unlike Runtime::Destroy, which waits for
         // the flush. The component therefore disappears in mid-raise.
         return std::function<void()>([&h] { h.node.reset(); });
     }},
    {"ComponentHoldingItsHandleFreed",
     [](EventEndHarness& h) {
         h.node = std::make_unique<Engine::Node>("victim");
         // The component connects itself in its constructor. It writes "hearer.OnPing" and not
         // "victim", but a stray call would still break the expected trace.
         h.node->AddComponent<EventHearer>(*h.event, h.trace);
         return std::function<void()>([&h] { h.node.reset(); });
     }},
    {"EventCleared",
     [](EventEndHarness& h) {
         h.event->Subscribe([&h] { h.trace.push_back("victim"); });
         return std::function<void()>([&h] { h.event->Clear(); });
     },
     true},
    {"EventDestroyed",
     [](EventEndHarness& h) {
         h.connection = h.event->Connect([&h] { h.trace.push_back("victim"); });
         // Destroys the event while its own Raise is still running, called from one of its
         // subscribers. The handle in the harness outlives it.
         return std::function<void()>([&h] { h.event.reset(); });
     },
     true},
};

class EventEndedDuringARaise : public ::testing::TestWithParam<EventEndCase> {
protected:
    void SetUp() override { freeTrace = &trace; }
    void TearDown() override { freeTrace = nullptr; }

    EventTrace trace;
};

TEST_P(EventEndedDuringARaise, IsNotCalledAgainEvenByThatRaise) {
    EventEndHarness harness(trace);
    std::function<void()> end;
    bool ended = false;
    Event<>& event = *harness.event;
    // The ender must be ahead of the victim in the list, so it is subscribed before end has a
    // value. It captures end by reference and sees the function assigned below by the time of the
    // raise.
    event.Subscribe([&] {
        trace.push_back("ender");
        // exchange returns the old flag, so the ending runs in the first raise only; in the second
        // the ender just records itself.
        if (!std::exchange(ended, true)) end();
    });
    end = GetParam().subscribe(harness);
    const Connection behind = event.Connect([&] { trace.push_back("behind"); });

    event.Raise();
    if (GetParam().eventGoes) {
        EXPECT_EQ(trace, (EventTrace{"ender"}));
        // In the destroyed case the reference event now dangles, so the test must leave before the
        // second raise.
        return;
    }
    EXPECT_EQ(trace, (EventTrace{"ender", "behind"}));
    event.Raise();
    EXPECT_EQ(trace, (EventTrace{"ender", "behind", "ender", "behind"}));
}

INSTANTIATE_TEST_SUITE_P(EveryWayToEnd, EventEndedDuringARaise, ::testing::ValuesIn(kEventEndCases),
                         [](const ::testing::TestParamInfo<EventEndCase>& info) { return info.param.name; });

// Unsubscribes itself while it is being called, as the system's code does.
struct SelfRemovingEventListener : Engine::Object {
    SelfRemovingEventListener(Event<>& event, EventTrace& trace) : event(event), trace(trace) {}
    Event<>& event;
    EventTrace& trace;
    void OnPing() {
        // The object unsubscribes itself and then still uses its members, so its call must be
        // allowed to finish after the subscription is gone.
        event.Unsubscribe(this, &SelfRemovingEventListener::OnPing);
        trace.push_back("self-unsubscribing");
    }
};

TEST_F(EventFixture, SubscriberEndingItselfFinishesItsCallAndTheRaiseGoesOn) {
    // Declared apart from the assignment so that the lambda can capture the handle that will own
    // it.
    Connection self;
    self = ping.Connect([&] {
        // The lambda goes on to use its captures after this, so the event must keep the callable
        // alive until it returns. Both self-removers appear once in the trace, while a appears in
        // both raises.
        self.Disconnect();
        trace.push_back("self-disconnecting");
    });
    SelfRemovingEventListener remover{ping, trace};
    ping.Subscribe(&remover, &SelfRemovingEventListener::OnPing);
    ping.Subscribe(&a, &EventListener::OnPing);

    ping.Raise();
    ping.Raise();
    EXPECT_EQ(trace, (EventTrace{"self-disconnecting", "self-unsubscribing", "a.OnPing", "a.OnPing"}));
}

TEST_F(EventFixture, SubscriberAddedDuringARaiseWaitsForTheNextRaise) {
    bool added = false;
    // Kept outside the lambda; a handle local to it would end the new subscription as soon as the
    // lambda returned.
    Connection late;
    ping.Subscribe([&] {
        trace.push_back("adder");
        // Only the first call adds subscribers. The first raise therefore gives adder, b and the
        // second adder, b, a, late, with the newcomers at the end in the order they joined.
        if (!std::exchange(added, true)) {
            ping.Subscribe(&a, &EventListener::OnPing);
            late = ping.Connect([&] { trace.push_back("late"); });
        }
    });
    ping.Subscribe(&b, &EventListener::OnPing);
    ping.Raise();
    EXPECT_EQ(trace, (EventTrace{"adder", "b.OnPing"}));
    ping.Raise();
    EXPECT_EQ(trace, (EventTrace{"adder", "b.OnPing", "adder", "b.OnPing", "a.OnPing", "late"}));
}

// The outer raise starts with outer, middle, a. Its first subscriber adds b and raises again over
// four entries: "outer (nested)", then middle, which ends a, then b. Back in the outer raise,
// middle runs again, a is skipped because it has ended, and b is skipped because it joined after
// that raise began.
TEST_F(EventFixture, NestedRaiseSeesTheListAsItIsThenAndItsEndingsHoldForTheOuterOne) {
    bool nested = false;
    bool raisedAgain = false;
    ping.Subscribe([&] {
        trace.push_back(nested ? "outer (nested)" : "outer");
        // Stops the recursion: the first call finds false and goes on to raise, and the nested
        // call finds true and returns.
        if (std::exchange(raisedAgain, true)) return;
        ping.Subscribe(&b, &EventListener::OnPing);  // joins the nested raise only
        nested = true;
        ping.Raise();
        nested = false;
    });
    ping.Subscribe([&] {
        // In the nested raise, ends a: the outer raise, which reaches here next, must not call it.
        if (nested) ping.Unsubscribe(&a, &EventListener::OnPing);
        trace.push_back("middle");
    });
    ping.Subscribe(&a, &EventListener::OnPing);
    ping.Raise();
    EXPECT_EQ(trace, (EventTrace{"outer", "outer (nested)", "middle", "b.OnPing", "middle"}));
}

}  // namespace
