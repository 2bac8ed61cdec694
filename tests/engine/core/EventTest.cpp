/*
 * Checks when an Event calls its handlers and how a subscription ends: by token, by owner or with
 * a ScopedConnection. Handlers write to local variables, which the tests read after each Raise.
 * Several of them change the event while it is being raised.
 */
#include "engine/core/Event.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace engine {
namespace {

TEST(Event, HandlersRunInSubscriptionOrder) {
  Event<int> event;
  std::vector<std::string> calls;
  event.Subscribe([&](int value) { calls.push_back("a" + std::to_string(value)); });
  event.Subscribe([&](int value) { calls.push_back("b" + std::to_string(value)); });
  event.Raise(1);
  EXPECT_EQ(calls, (std::vector<std::string>{"a1", "b1"}));
}

TEST(Event, ChangesDuringARaiseTakeEffectAtTheNextRaise) {
  Event<> event;
  std::vector<std::string> calls;
  // Declared before the first handler, which captures it by reference; the real token is filled in
  // before the first raise.
  EventToken second = 0;
  event.Subscribe([&] {
    calls.push_back("first");
    event.Unsubscribe(second);
    event.Subscribe([&] { calls.push_back("late"); });
  });
  second = event.Subscribe([&] { calls.push_back("second"); });

  event.Raise();
  EXPECT_EQ(calls, (std::vector<std::string>{"first"})) << "the removed handler does not run in this raise";
  calls.clear();
  // The first handler subscribes another "late" here, but that one has to wait for the next raise,
  // so only one is heard.
  event.Raise();
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "late"}));
}

TEST(Event, HandlerCanUnsubscribeItselfByToken) {
  Event<> event;
  int calls = 0;
  std::optional<EventToken> token;
  token = event.Subscribe([&] {
    ++calls;
    event.Unsubscribe(*token);
  });
  event.Raise();
  event.Raise();
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(event.HasSubscribers());
}

struct Listener {
  int heard = 0;
  void Hear(int value) { heard += value; }
};

TEST(Event, OwnerUnsubscribesAllItsHandlers) {
  Event<int> event;
  Listener listener;
  event.Subscribe(&listener, &Listener::Hear);
  event.Subscribe(&listener, &Listener::Hear);
  // Both subscriptions hear the 2, which makes 4; the later 5 reaches neither.
  event.Raise(2);
  event.Unsubscribe(&listener);
  event.Raise(5);
  EXPECT_EQ(listener.heard, 4);
}

TEST(Event, ScopedConnectionUnsubscribesWhenDestroyed) {
  Event<> event;
  int calls = 0;
  {
    ScopedConnection connection(event, event.Subscribe([&] { ++calls; }));
    event.Raise();
  }
  event.Raise();
  EXPECT_EQ(calls, 1);

  ScopedConnection moved;
  {
    ScopedConnection original(event, event.Subscribe([&] { ++calls; }));
    // The original is destroyed right after this, and must not end the subscription it gave away.
    moved = std::move(original);
  }
  event.Raise();
  EXPECT_EQ(calls, 2) << "a moved connection keeps its subscription";
}

}  // namespace
}  // namespace engine
