#include "engine/core/event.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "tests/support/world_test.h"

namespace engine {
namespace {

using EventTest = testing::WorldTest;

TEST_F(EventTest, ListenerRemovingItselfAndAnotherStillSeesSnapshot) {
  Event<int> ev;
  std::vector<std::string> calls;
  SubscriptionToken second = 0;
  SubscriptionToken first = ev.Add([&](int v) {
    calls.push_back("first" + std::to_string(v));
    ev.Remove(first);
    ev.Remove(second);
  });
  second = ev.Add([&](int v) { calls.push_back("second" + std::to_string(v)); });
  ev.Add([&](int v) {
    calls.push_back("third" + std::to_string(v));
    ev.Add([&](int w) { calls.push_back("late" + std::to_string(w)); });
  });
  ev.Invoke(1);
  EXPECT_EQ(calls, (std::vector<std::string>{"first1", "second1", "third1"}));
  calls.clear();
  ev.Invoke(2);
  EXPECT_EQ(calls, (std::vector<std::string>{"third2", "late2"}));
}

struct Listener : Behaviour {
  std::vector<int>* calls = nullptr;
  int id = 0;
  void OnValue(int v) { calls->push_back(id * 100 + v); }
};

TEST_F(EventTest, RemoveByPairRemovesTheLastMatch) {
  Event<int> ev;
  std::vector<int> calls;
  auto* a = world().CreateObject("a")->AddComponent<Listener>();
  a->calls = &calls;
  a->id = 1;
  ev.Add(a, &Listener::OnValue);
  ev.Add([&](int v) { calls.push_back(v); });
  ev.Add(a, &Listener::OnValue);
  EXPECT_TRUE(ev.Remove(a, &Listener::OnValue));
  ev.Invoke(5);
  EXPECT_EQ(calls, (std::vector<int>{105, 5}));
  EXPECT_TRUE(ev.Remove(a, &Listener::OnValue));
  EXPECT_FALSE(ev.Remove(a, &Listener::OnValue));
}

TEST_F(EventTest, ListenerWhoseOwnerDiesDuringInvocationIsSkipped) {
  Event<int> ev;
  std::vector<int> calls;
  auto* victim = world().CreateObject("victim")->AddComponent<Listener>();
  victim->calls = &calls;
  victim->id = 2;
  GameObject* victimObject = &victim->gameObject();
  ev.Add([&](int) { DestroyImmediate(victimObject); });
  ev.Add(victim, &Listener::OnValue);
  ev.Add([&](int v) { calls.push_back(v); });
  EXPECT_EQ(ev.ListenerCount(), 3u);
  ev.Invoke(7);
  EXPECT_EQ(calls, (std::vector<int>{7}));
  EXPECT_EQ(ev.ListenerCount(), 2u);
}

TEST_F(EventTest, ThrowingListenerDoesNotStopTheOthers) {
  Event<> ev;
  int ran = 0;
  ev.Add([] { throw std::runtime_error("boom"); });
  ev.Add([&] { ++ran; });
  ev.Invoke();
  EXPECT_EQ(ran, 1);
  EXPECT_TRUE(log().Contains("Event listener threw: boom"));
}

TEST_F(EventTest, HasListenersIgnoresDeadOwners) {
  Event<> ev;
  EXPECT_FALSE(ev.HasListeners());
  GameObject* owner = world().CreateObject("owner");
  ev.Add([] {}, owner);
  EXPECT_TRUE(ev.HasListeners());
  DestroyImmediate(owner);
  EXPECT_FALSE(ev.HasListeners());
}

}  // namespace
}  // namespace engine
