#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/Event.h"

using Engine::Event;

namespace {

using Trace = std::vector<std::string>;

struct Listener {
    std::string name;
    Trace& trace;
    void OnPing() { trace.push_back(name + ".OnPing"); }
    void OnPong() { trace.push_back(name + ".OnPong"); }
    void OnValue(int value, const std::string& label) {
        trace.push_back(name + " " + label + "=" + std::to_string(value));
    }
};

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

    Trace trace;
    Listener a{"a", trace};
    Listener b{"b", trace};
    Event<> ping;
};

TEST_F(EventFixture, RaisesSubscribersInSubscriptionOrderWithTheirArguments) {
    Event<int, const std::string&> valueChanged;
    valueChanged.Subscribe(&b, &Listener::OnValue);
    valueChanged.Subscribe(&a, &Listener::OnValue);
    valueChanged.Raise(3, "stars");
    EXPECT_EQ(trace, (Trace{"b stars=3", "a stars=3"}));
}

TEST_F(EventFixture, RaiseWithoutSubscribersDoesNothing) {
    EXPECT_FALSE(ping.HasSubscribers());
    ping.Raise();
    ping.Subscribe(&a, &Listener::OnPing);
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
    ping.Unsubscribe(first);
    ping.Raise();
    EXPECT_EQ(trace, (Trace{"second"}));
    ping.Unsubscribe(second);
    EXPECT_FALSE(ping.HasSubscribers());
}

TEST_F(EventFixture, SubscriberRemovedDuringARaiseIsStillReachedByThatRaise) {
    Event<>::Token selfToken = 0;
    selfToken = ping.Subscribe([&] {
        trace.push_back("self-removing");
        ping.Unsubscribe(selfToken);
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
        if (!std::exchange(added, true)) ping.Subscribe(&a, &Listener::OnPing);
    });
    ping.Raise();
    EXPECT_EQ(trace, (Trace{"adder"}));
    ping.Raise();
    EXPECT_EQ(trace, (Trace{"adder", "adder", "a.OnPing"}));
}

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

}  // namespace
