// The pools of the mesh effects: reuse, the counts, the callbacks, and a double release that is
// refused so one object is never handed out twice.
#include "widgets/effects/object_pool.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/world_test.h"
#include "widgets/effects/list_pool.h"

namespace {

using Orvane::UI::Widgets::ListPool;
using Orvane::UI::Widgets::ObjectPool;

// Has to match the text the pool logs; a change to one needs the same change to the other.
constexpr const char* kDoubleRelease =
    "Internal error. Trying to destroy object that is already released to pool.";

class ObjectPoolTest : public engine::testing::WorldTest {};

TEST_F(ObjectPoolTest, ReusesReleasedObjectsAndCountsThem) {
  std::vector<std::string> calls;
  // The callbacks note the object's content at the moment they run, which dates each call against
  // the writes made by the test.
  ObjectPool<std::string> pool([&](std::string& s) { calls.push_back("get " + s); },
                               [&](std::string& s) { calls.push_back("release " + s); });
  std::string& a = pool.Get();
  a = "a";
  std::string& b = pool.Get();
  b = "b";
  EXPECT_NE(&a, &b);
  EXPECT_EQ(pool.countAll(), 2);
  EXPECT_EQ(pool.countActive(), 2);
  EXPECT_EQ(pool.countInactive(), 0);

  pool.Release(a);
  pool.Release(b);
  EXPECT_EQ(pool.countActive(), 0);
  EXPECT_EQ(pool.countInactive(), 2);
  // Released objects form a stack: a went in first and b last, so b comes out before a.
  EXPECT_EQ(&pool.Get(), &b) << "the last released comes back first";
  EXPECT_EQ(&pool.Get(), &a);
  EXPECT_EQ(pool.countAll(), 2) << "nothing new was made";
  // The first two entries are empty because the callback runs before the caller has written
  // anything. "get b" and "get a" show that this pool hands objects back with their old content.
  EXPECT_EQ(calls, (std::vector<std::string>{"get ", "get ", "release a", "release b", "get b", "get a"}));
}

TEST_F(ObjectPoolTest, ADoubleReleaseIsLoggedEachTimeAndNotPushed) {
  ObjectPool<int> pool;
  int& first = pool.Get();
  pool.Release(first);
  pool.Release(first);
  pool.Release(first);
  // Three releases of one object: the first is valid and the other two are errors.
  EXPECT_EQ(log().Count(engine::LogType::Error), 2u);
  EXPECT_TRUE(log().Contains(kDoubleRelease));
  EXPECT_EQ(pool.countInactive(), 1);
  int& again = pool.Get();
  // The stack is empty again after one Get, so this one has to make a new object and the total
  // rises to 2.
  int& other = pool.Get();
  EXPECT_EQ(&again, &first);
  EXPECT_NE(&other, &first) << "the object was not handed out twice";
  EXPECT_EQ(pool.countAll(), 2);
}

TEST_F(ObjectPoolTest, ListsComeBackEmptyWithTheirCapacity) {
  std::vector<int>& list = ListPool<int>::Get();
  // Grows the list well beyond an empty one's capacity, so that keeping the memory can be told
  // from starting afresh.
  list.assign(100, 7);
  const size_t capacity = list.capacity();
  ListPool<int>::Release(list);
  std::vector<int>& again = ListPool<int>::Get();
  EXPECT_EQ(&again, &list);
  EXPECT_TRUE(again.empty());
  EXPECT_EQ(again.capacity(), capacity);
  // ListPool is used through static calls and the list goes back to it here, so only the extra
  // release is an error.
  ListPool<int>::Release(again);
  ListPool<int>::Release(again);
  EXPECT_EQ(log().Count(engine::LogType::Error), 1u) << "the second release in a row is the error";
}

}  // namespace
