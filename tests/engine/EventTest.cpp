#include "engine/core/Event.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

TEST(EventTest, RaisesInSubscriptionOrder) {
    Event<int> event;
    std::vector<std::string> calls;
    event.Subscribe([&](int v) { calls.push_back('a' + std::to_string(v)); });
    event.Subscribe([&](int v) { calls.push_back('b' + std::to_string(v)); });
    event.Raise(7);
    EXPECT_EQ(calls, (std::vector<std::string>{"a7", "b7"}));
}

TEST(EventTest, WithoutSubscribersDoesNothing) {
    Event<> event;
    EXPECT_FALSE(event.HasSubscribers());
    event.Raise();
}

TEST(EventTest, ChangesDuringARaiseTakeEffectOnTheNextRaise) {
    Event<> event;
    std::vector<std::string> calls;
    EventToken second;
    event.Subscribe([&] {
        calls.push_back("first");
        event.Unsubscribe(second);
        event.Subscribe([&] { calls.push_back("late"); });
    });
    second = event.Subscribe([&] { calls.push_back("second"); });

    event.Raise();  // the snapshot still holds "second" and not yet "late"
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));

    calls.clear();
    event.Raise();
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "late"}));
}

TEST(EventTest, UnsubscribeRemovesOnlyThatHandler) {
    Event<> event;
    int a = 0;
    int b = 0;
    const EventToken ta = event.Subscribe([&] { ++a; });
    event.Subscribe([&] { ++b; });
    event.Unsubscribe(ta);
    event.Unsubscribe(ta);  // a second time is harmless
    event.Raise();
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 1);
    EXPECT_EQ(event.SubscriberCount(), 1u);
}

TEST(EventTest, ScopedSubscriptionUnsubscribesWhenDestroyed) {
    Event<> event;
    int calls = 0;
    {
        ScopedSubscription<> scoped(event, event.Subscribe([&] { ++calls; }));
        event.Raise();
    }
    event.Raise();
    EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace engine
