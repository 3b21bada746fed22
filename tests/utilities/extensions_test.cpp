/*
 * Checks the Extensions helpers for transforms, child objects, bounds, shuffling and
 * two-dimensional arrays. The transform tests use a child under a moved, turned and scaled parent,
 * so mixing up world and local space gives a visible error. The bounds tests compare unions worked
 * out by hand, and the shuffle tests reseed the engine's shared random state first, which makes
 * their results repeatable.
 */
#include "utilities/extensions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <numeric>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/math/quaternion.h"
#include "engine/scene/collider.h"
#include "engine/scene/renderer.h"
#include "tests/support/world_test.h"

namespace {

using engine::Transform;
using engine::Vector3;
using Orvane::Utility::GenericUtilities::Array2D;
using Orvane::Utility::GenericUtilities::Extensions;

// Compares each axis by itself, so a failure shows which one is off.
void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class ExtensionsTest : public engine::testing::WorldTest {
 protected:
  // A child under a moved, turned and scaled parent, so world and local values differ.
  engine::GameObject* parent = world().CreateObject("Parent");
  // Must be declared after parent, because members are initialized in order of declaration and
  // this one uses it.
  engine::GameObject* child = world().CreateObject("Child", parent);

  // Writes each pose value outright instead of adding to it, so a test can call it again to
  // restore the start pose.
  void SetUp() override {
    parent->transform().SetPosition({10, 0, 0});
    parent->transform().SetEulerAngles({0, 90, 0});
    parent->transform().SetLocalScale({2, 2, 2});
    child->transform().SetLocalPosition({1, 2, 3});
    child->transform().SetLocalEulerAngles({10, 20, 30});
    child->transform().SetLocalScale({1, 2, 3});
  }
};

TEST_F(ExtensionsTest, EachSetterReplacesOneComponentAndKeepsTheOtherTwo) {
  using Set = void (*)(Transform&, float);
  using Get = Vector3 (*)(const Transform&);
  // Lambdas without captures convert to plain function pointers, which lets getters and setters
  // sit in one table.
  const Get position = [](const Transform& t) { return t.position(); };
  const Get localPosition = [](const Transform& t) { return t.localPosition(); };
  const Get euler = [](const Transform& t) { return t.eulerAngles(); };
  const Get localEuler = [](const Transform& t) { return t.localEulerAngles(); };
  const Get localScale = [](const Transform& t) { return t.localScale(); };
  struct Case {
    const char* name;
    Set set;
    Get get;
    int axis;
  };
  const Case cases[] = {
      {"SetPositionX", Extensions::SetPositionX, position, 0},
      {"SetPositionY", Extensions::SetPositionY, position, 1},
      {"SetPositionZ", Extensions::SetPositionZ, position, 2},
      {"SetLocalPositionX", Extensions::SetLocalPositionX, localPosition, 0},
      {"SetLocalPositionY", Extensions::SetLocalPositionY, localPosition, 1},
      {"SetLocalPositionZ", Extensions::SetLocalPositionZ, localPosition, 2},
      {"SetEulerAnglesX", Extensions::SetEulerAnglesX, euler, 0},
      {"SetEulerAnglesY", Extensions::SetEulerAnglesY, euler, 1},
      {"SetEulerAnglesZ", Extensions::SetEulerAnglesZ, euler, 2},
      {"SetLocalEulerAnglesX", Extensions::SetLocalEulerAnglesX, localEuler, 0},
      {"SetLocalEulerAnglesY", Extensions::SetLocalEulerAnglesY, localEuler, 1},
      {"SetLocalEulerAnglesZ", Extensions::SetLocalEulerAnglesZ, localEuler, 2},
      {"SetLocalScaleX", Extensions::SetLocalScaleX, localScale, 0},
      {"SetLocalScaleY", Extensions::SetLocalScaleY, localScale, 1},
      {"SetLocalScaleZ", Extensions::SetLocalScaleZ, localScale, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();  // the same start pose for each
    Transform& t = child->transform();
    const Vector3 before = c.get(t);
    const float value = 25.0f;  // a small angle, so Euler angles read back as written
    c.set(t, value);
    // Starts from the value read before the call, so a setter that disturbs another axis fails
    // too. With SetLocalPositionY, {1, 2, 3} must become {1, 25, 3}.
    Vector3 expected = before;
    expected[c.axis] = value;
    ExpectNear(c.get(t), expected, 1e-3f);
  }
}

TEST_F(ExtensionsTest, SetParentAndResetTransformPutsTheObjectAtItsNewParentsOrigin) {
  engine::GameObject* other = world().CreateObject("Other");
  Extensions::SetParentAndResetTransform(child->transform(), &other->transform());
  EXPECT_EQ(child->parent(), other);
  EXPECT_EQ(child->transform().localPosition(), Vector3(0.0f));
  EXPECT_EQ(child->transform().localRotation(), engine::Quaternions::identity);
  EXPECT_EQ(child->transform().localScale(), Vector3(1.0f));

  Extensions::SetParentAndResetTransform(child->transform(), &parent->transform());
  // A local position of zero lands on the parent's {10, 0, 0}, and a local scale of one takes on
  // the parent's 2.
  ExpectNear(child->transform().position(), {10, 0, 0});
  ExpectNear(child->transform().lossyScale(), {2, 2, 2});
  // Without a parent, local and world space are the same, so the reset leads to the world's
  // origin.
  Extensions::SetParentAndResetTransform(child->transform(), nullptr);
  EXPECT_EQ(child->parent(), nullptr);
  EXPECT_EQ(child->transform().position(), Vector3(0.0f));
}

TEST_F(ExtensionsTest, DestroyAllChildrenDestroysEveryChildAtTheEndOfTheFrame) {
  for (int i = 0; i < 4; ++i) world().CreateObject("Extra", parent);
  world().CreateObject("Grandchild", child);
  // Four extras and the fixture's child make five; the grandchild belongs to child and is not
  // counted.
  ASSERT_EQ(parent->childCount(), 5);
  Extensions::DestroyAllChildren(parent->transform());
  EXPECT_EQ(parent->childCount(), 5) << "still there until the frame ends";
  Step();
  EXPECT_EQ(parent->childCount(), 0);
  Extensions::DestroyAllChildren(parent->transform());  // none left: nothing happens
  Step();
  EXPECT_FALSE(parent->IsDestroying());
}

TEST_F(ExtensionsTest, CumulativeBoundsJoinTheActivePartsOfTheHierarchy) {
  engine::GameObject* root = world().CreateObject("Root");
  // With nothing to join, the result is an empty box at the origin.
  EXPECT_EQ(Extensions::CalculateCumulativeBoundsByRenderer(*root).size(), Vector3(0.0f));
  EXPECT_EQ(Extensions::CalculateCumulativeBoundsByCollider(*root).center, Vector3(0.0f));
  // Positions are set in world space, so each part sits where it is written, however deep it
  // hangs. The collider is twice as wide as the rendered cube, which keeps the two bounds
  // distinct.
  const auto part = [&](const char* name, Vector3 at, engine::GameObject* under) {
    engine::GameObject* o = world().CreateObject(name, under);
    o->transform().SetPosition(at);
    o->AddComponent<engine::Renderer>()->SetPrimitive(engine::PrimitiveType::Box);  // a unit cube
    o->AddComponent<engine::BoxCollider>()->size = {2, 2, 2};
    return o;
  };
  part("A", {0, 0, 0}, root);
  engine::GameObject* b = part("B", {4, 1, 0}, root);
  // Hangs below B, not directly below the root, so the search must go deeper than one level.
  part("C", {0, 0, -6}, b);
  // If inactive parts counted, the rendered maximum would jump to 50.5 on each axis.
  part("Hidden", {50, 50, 50}, root)->SetActive(false);
  const engine::Bounds byRenderer = Extensions::CalculateCumulativeBoundsByRenderer(*root);
  // The cubes reach 0.5 from their centres: C at z -6 gives the lowest z of -6.5, and B at {4, 1,
  // 0} gives the highest x of 4.5 and y of 1.5.
  ExpectNear(byRenderer.min(), {-0.5f, -0.5f, -6.5f});
  ExpectNear(byRenderer.max(), {4.5f, 1.5f, 0.5f});
  const engine::Bounds byCollider = Extensions::CalculateCumulativeBoundsByCollider(*root);
  // The same centres with a reach of 1, so z goes down to -7 and x up to 5.
  ExpectNear(byCollider.min(), {-1, -1, -7});
  ExpectNear(byCollider.max(), {5, 2, 1});
  // A radius of 0.5 times the largest scale, 3, is 1.5: around y 10 the top is 11.5, z reaches
  // 1.5, and x keeps the 5 from B.
  auto* sphere = world().CreateObject("Ball", root)->AddComponent<engine::SphereCollider>();
  sphere->transform().SetPosition({0, 10, 0});
  sphere->transform().SetLocalScale({1, 3, 1});
  // The radius grows with the largest scale axis, on every axis.
  ExpectNear(Extensions::CalculateCumulativeBoundsByCollider(*root).max(), {5, 11.5f, 1.5f});
}

TEST(ExtensionsShuffleTest, ShufflesArePermutationsRepeatableFromTheSeedAndEven) {
  engine::Random::InitState(7);
  std::vector<int> list(20);
  std::iota(list.begin(), list.end(), 0);
  Extensions::Shuffle(list);
  std::vector<int> sorted = list;
  std::sort(sorted.begin(), sorted.end());
  std::vector<int> original(20);
  std::iota(original.begin(), original.end(), 0);
  // Sorting gives back the original numbers, so none was lost or doubled.
  EXPECT_EQ(sorted, original);
  EXPECT_NE(list, original);
  // The same seed must give the same order for a different container type, since the draws depend
  // on the length and not on the storage.
  engine::Random::InitState(7);
  std::array<int, 20> array{};
  std::iota(array.begin(), array.end(), 0);
  Extensions::Shuffle(array);
  EXPECT_TRUE(std::equal(array.begin(), array.end(), list.begin())) << "an array shuffles as a list";

  // Every order of three is about equally likely (a biased draw range would skew them).
  std::map<std::string, int> orders;
  // 6000 shuffles over six orders average 1000 each. The allowed 150 is about five standard
  // deviations, so an even shuffle passes with ease while a clear bias shows.
  for (int i = 0; i < 6000; ++i) {
    std::string three = "abc";
    Extensions::Shuffle(three);
    ++orders[three];
  }
  ASSERT_EQ(orders.size(), 6u);
  for (const auto& [order, count] : orders) EXPECT_NEAR(count, 1000, 150) << order;
}

TEST(ExtensionsShuffleTest, ListsOfZeroOrOneItemStayAndDrawNothing) {
  engine::Random::InitState(3);
  const engine::Random::State before = engine::Random::GetState();
  std::vector<int> empty;
  std::vector<int> one{42};
  Extensions::Shuffle(empty);
  Extensions::Shuffle(one);
  EXPECT_EQ(one, std::vector<int>{42});
  // An unchanged state means that shuffling a short list does not shift the later results of a
  // seeded sequence.
  EXPECT_EQ(engine::Random::GetState(), before);
}

TEST_F(ExtensionsTest, RowAndColumnCopiesOfATwoDimensionalArray) {
  Array2D<int> grid(2, 3);
  // Each value spells its own position, row in the tens and column in the units, so a swapped
  // index shows at once.
  for (int r = 0; r < 2; ++r)
    for (int c = 0; c < 3; ++c) grid(r, c) = 10 * r + c;
  EXPECT_EQ(Extensions::GetRowCopy(grid, 0), (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(Extensions::GetRowCopy(grid, 1), (std::vector<int>{10, 11, 12}));
  EXPECT_EQ(Extensions::GetColumnCopy(grid, 2), (std::vector<int>{2, 12}));
  // An index outside the array yields an empty copy and a log line, not a crash; 2 is the first
  // row past the end.
  EXPECT_TRUE(Extensions::GetRowCopy(grid, 2).empty());
  EXPECT_TRUE(Extensions::GetColumnCopy(grid, -1).empty());
  EXPECT_TRUE(log().Contains("Extensions.GetRowCopy(): row 2 is outside the 2 rows"));
  EXPECT_TRUE(log().Contains("Extensions.GetColumnCopy(): column -1 is outside the 3 columns"));
  // A negative size is treated as 0.
  EXPECT_EQ(Array2D<int>(-2, 5).GetLength(0), 0);
}

}  // namespace
