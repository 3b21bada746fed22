/*
 * Checks the OrvaneHelpers functions for maths, segment intersection, vectors, random draws,
 * creation by type name and debug drawing. The plain tests compare static calls with values worked
 * out by hand, often in tables of cases. The random, reflection and drawing tests run inside a
 * world: they reseed the engine's generator, register small types under test names, or set up a
 * camera and read back what the DebugLines system recorded. Successive draws in a test add to the
 * same line list, so it has to be committed, stepped or left to expire before lines are counted
 * afresh.
 */
#include "utilities/orvane_helpers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iterator>
#include <limits>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/math/mathf.h"
#include "engine/scene/camera.h"
#include "engine/scene/debug_lines.h"
#include "tests/support/world_test.h"

namespace {

using engine::Vector2;
using engine::Vector3;
using Helpers = Orvane::Utility::GenericUtilities::OrvaneHelpers;

// Components are compared one by one, so a failure names the axis that is off.
void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-5f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST(OrvaneHelpersMathTest, ReMapIsLinearAndUnclamped) {
  struct Case {
    float value, originalMin, originalMax, newMin, newMax, expected;
  };
  // 15 lies 1.5 widths into [0, 10], so it maps to 100 + 1.5 * 100 = 250 rather than stopping at
  // 200. Ranges may run backwards on either side: 5 in [10, 0] is (5 - 10) / (0 - 10) = 0.5, and 2
  // in [0, 4] sent to [1, -1] is 1 + 0.5 * -2 = 0.
  const Case cases[] = {{5, 0, 10, 100, 200, 150}, {15, 0, 10, 100, 200, 250}, {-5, 0, 10, 100, 200, 50},
                        {5, 10, 0, 0, 1, 0.5f},    {2, 0, 4, 1, -1, 0},        {0, -1, 1, 0, 10, 5}};
  for (const Case& c : cases)
    EXPECT_FLOAT_EQ(Helpers::Math::ReMap(c.value, c.originalMin, c.originalMax, c.newMin, c.newMax),
                    c.expected)
        << c.value << " from [" << c.originalMin << ", " << c.originalMax << "]";
  // An original range of zero width divides by zero and gives no finite result, so callers have to
  // rule out equal bounds themselves.
  EXPECT_FALSE(std::isfinite(Helpers::Math::ReMap(5, 3, 3, 0, 1)));
}

TEST(OrvaneHelpersPhysicsTest, SegmentsMeetOnTheGroundPlane) {
  struct Case {
    const char* name;
    Vector3 a1, a2, b1, b2;
    bool hit;
    Vector3 at;
  };
  // The crossing is sought in x and z, and the height then comes from segment a. In the second
  // case the ground crossing is (1, 1), halfway along a, so y is 2 + 0.5 * (4 - 2) = 3, although b
  // is at height 0 there. Parallel and collinear segments count as misses even where they overlap,
  // and so does a segment with no length on the ground, as in the last two cases.
  const Case cases[] = {
      {"crossing diagonals", {0, 0, 0}, {2, 0, 2}, {0, 0, 2}, {2, 0, 0}, true, {1, 0, 1}},
      {"height taken along segment a", {0, 2, 0}, {2, 4, 2}, {0, -9, 2}, {2, 9, 0}, true, {1, 3, 1}},
      {"touching at an end point", {0, 0, 0}, {1, 0, 0}, {1, 0, -1}, {1, 0, 1}, true, {1, 0, 0}},
      {"parallel", {0, 0, 0}, {2, 0, 0}, {0, 0, 1}, {2, 0, 1}, false, {0, 0, 0}},
      {"collinear", {0, 0, 0}, {2, 0, 0}, {1, 0, 0}, {3, 0, 0}, false, {0, 0, 0}},
      {"a too short to reach b", {0, 0, 0}, {0.5f, 0, 0.5f}, {0, 0, 2}, {2, 0, 0}, false, {0, 0, 0}},
      {"b too short to reach a", {0, 0, 0}, {2, 0, 2}, {0, 0, 2}, {0.5f, 0, 1.5f}, false, {0, 0, 0}},
      {"a degenerate point", {1, 0, 1}, {1, 0, 1}, {0, 0, 2}, {2, 0, 0}, false, {0, 0, 0}},
      {"crossing only in height", {0, 0, 0}, {0, 5, 0}, {-1, 2, 0}, {1, 2, 0}, false, {0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // No case expects this value, so a miss that left it alone would fail the comparison with
    // zero.
    Vector3 hit{7, 7, 7};  // overwritten on every path
    EXPECT_EQ(Helpers::Physics::LineLineIntersection(c.a1, c.a2, c.b1, c.b2, hit), c.hit);
    ExpectNear(hit, c.at);
  }
}

TEST(OrvaneHelpersVectorTest, PlaneDistancesIgnoreTheThirdAxis) {
  // The differences are 3, 4 and -12: the XY distance is sqrt(9 + 16) = 5 and the XZ distance
  // sqrt(9 + 144), so a leak of the third axis would change either result.
  const Vector3 a{1, 2, 3}, b{4, 6, -9};
  EXPECT_FLOAT_EQ(Helpers::Vector::DistanceXY(a, b), 5.0f);
  EXPECT_FLOAT_EQ(Helpers::Vector::DistanceXZ(a, b), std::sqrt(9.0f + 144.0f));
}

TEST(OrvaneHelpersVectorTest, AnglesAndDirectionsConvertBothWays) {
  ExpectNear(Helpers::Vector::AngleToDirectionXY(engine::kPi / 2), {0, 1, 0});
  ExpectNear(Helpers::Vector::AngleToDirectionXZ(engine::kPi), {-1, 0, 0});
  // The inputs here and below are not unit vectors, and their third components, 7 and 9, must not
  // affect the angle.
  EXPECT_FLOAT_EQ(Helpers::Vector::DirectionXYToAngle({0, -3, 7}), -engine::kPi / 2);
  EXPECT_FLOAT_EQ(Helpers::Vector::DirectionXZToAngle({-2, 9, 0}), engine::kPi);
  // The float nearest pi lies just past it, so its round trip may come back as -pi: the same angle.
  const auto turn = [](float a, float b) { return std::remainder(static_cast<double>(a) - b, 2.0 * M_PI); };
  // The remainder brings a difference into [-pi, pi], so two angles a full turn apart compare as
  // nearly 0. The value -pi + 1e-3 tests the other side of the seam.
  for (float r : {engine::kPi, -engine::kPi + 1e-3f, -2.0f, -0.5f, 0.0f, 0.3f, 1.0f, 3.0f}) {
    SCOPED_TRACE(r);
    EXPECT_NEAR(turn(Helpers::Vector::DirectionXZToAngle(Helpers::Vector::AngleToDirectionXZ(r)), r), 0.0,
                1e-5);
    EXPECT_NEAR(turn(Helpers::Vector::DirectionXYToAngle(Helpers::Vector::AngleToDirectionXY(r)), r), 0.0,
                1e-5);
  }
  // Compared without the wrap, so an answer a full turn off, such as 3 - 2 pi, fails here although
  // it would pass above.
  EXPECT_NEAR(Helpers::Vector::DirectionXZToAngle(Helpers::Vector::AngleToDirectionXZ(3.0f)), 3.0f, 1e-5f);
}

TEST(OrvaneHelpersVectorTest, PointsTurnAboutThePivot) {
  // In the first check the offset from the pivot is (1, 5, 0); the turn makes it (0, 5, -1), and
  // adding the pivot back gives (1, 5, 0).
  const Vector3 pivot{1, 0, 1};
  // A quarter turn about up takes +x to -z (the engine's left-handed turn).
  ExpectNear(
      Helpers::Vector::RotatePointAroundPivot({2, 5, 1}, pivot, engine::AngleAxis(90, engine::Vectors::up)),
      {1, 5, 0});
  // Euler angles turn about z, then x, then y.
  const Vector3 angles{30, 45, 60};
  // The rightmost factor of a quaternion product acts first, so the factors stand in the reverse
  // of the order in which they turn the point.
  const engine::Quaternion zxy = engine::AngleAxis(45, engine::Vectors::up) *
                                 engine::AngleAxis(30, engine::Vectors::right) *
                                 engine::AngleAxis(60, engine::Vectors::forward);
  const Vector3 point{3, -2, 4};
  ExpectNear(Helpers::Vector::RotatePointAroundPivot(point, pivot, angles), pivot + zxy * (point - pivot));
  // The pivot's own offset is zero, so no rotation may move it.
  ExpectNear(Helpers::Vector::RotatePointAroundPivot(pivot, pivot, angles), pivot);
}

TEST(OrvaneHelpersVectorTest, TheEightShapeStartsDownwardsAndTurnsAtItsRightMostPoint) {
  const Vector2 size{2, 1};
  // The expected points fit x = 2 sin(2 pi f) and y = -sin(4 pi f): f = 0.125 gives 2 * 0.7071 =
  // 1.4142 and -1. While x runs through one cycle y runs through two, which is why the path is
  // back at the centre at f = 0.5.
  const struct {
    float factor;
    Vector2 expected;
  } cases[] = {{0.0f, {0, 0}},   {0.125f, {std::sqrt(2.0f), -1}}, {0.25f, {2, 0}}, {0.5f, {0, 0}},
               {0.75f, {-2, 0}}, {0.875f, {-std::sqrt(2.0f), 1}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.factor);
    const Vector2 p = Helpers::Vector::SampleFromEightShape(size, c.factor);
    EXPECT_NEAR(p.x, c.expected.x, 1e-5f);
    EXPECT_NEAR(p.y, c.expected.y, 1e-5f);
  }
}

class OrvaneHelpersRandomTest : public engine::testing::WorldTest {};

TEST_F(OrvaneHelpersRandomTest, DrawsRepeatWithTheSeed) {
  // Mixes the four kinds of draw, so the sequence also depends on how much generator state each
  // kind uses up.
  const auto draw = [] {
    std::vector<float> out;
    for (int i = 0; i < 50; ++i) {
      out.push_back(static_cast<float>(Helpers::Random::Sign()));
      out.push_back(Helpers::Random::Bool() ? 1.0f : 0.0f);
      out.push_back(Helpers::Random::OnUnitCircle().x);
      out.push_back(Helpers::Random::GetGaussianDistributedRandom(0, 1));
    }
    return out;
  };
  engine::Random::InitState(99);
  const std::vector<float> first = draw();
  engine::Random::InitState(99);
  EXPECT_EQ(draw(), first);
  // Another seed must change the sequence; otherwise a generator stuck on fixed values would pass
  // the check above.
  engine::Random::InitState(100);
  EXPECT_NE(draw(), first);
}

TEST_F(OrvaneHelpersRandomTest, SignsCoinsAndCirclePointsCoverTheirValuesEvenly) {
  // Counts of 8000 fair coin draws spread by about sqrt(8000 * 0.25) = 45, and quadrant counts by
  // about 39. The bands of 250 and 200 are thus more than five standard deviations wide, which
  // chance hardly ever exceeds.
  constexpr int kDraws = 8000;
  int plus = 0, minus = 0, heads = 0;
  int quadrants[4] = {};
  for (int i = 0; i < kDraws; ++i) {
    const int32_t s = Helpers::Random::Sign();
    ASSERT_TRUE(s == 1 || s == -1);
    (s == 1 ? plus : minus)++;
    heads += Helpers::Random::Bool() ? 1 : 0;
    const Vector2 p = Helpers::Random::OnUnitCircle();
    ASSERT_NEAR(glm::length(p), 1.0f, 1e-5f);
    // The two signs form an index from 0 to 3: a point with both coordinates negative adds 1 + 2
    // and lands in slot 3.
    ++quadrants[(p.x < 0 ? 1 : 0) + (p.y < 0 ? 2 : 0)];
  }
  // Checking plus covers minus as well, since each draw was one or the other and minus is
  // therefore 8000 - plus.
  EXPECT_NEAR(plus, kDraws / 2, 250);
  EXPECT_NEAR(heads, kDraws / 2, 250);
  for (int q : quadrants) EXPECT_NEAR(q, kDraws / 4, 200);
}

TEST_F(OrvaneHelpersRandomTest, GaussianValuesHaveTheirMeanAndSpreadAndRangesStayInside) {
  struct Case {
    const char* name;
    float min, max;
  };
  for (const Case& c : {Case{"0 to 7", 0, 7}, Case{"inverted", 7, 0}, Case{"-20 to 50", -20, 50}}) {
    SCOPED_TRACE(c.name);
    constexpr int kDraws = 20000;
    double sum = 0, squares = 0;
    // The inverted case passes its larger bound first, so the bounds are sorted before the results
    // are held against them.
    const float lo = std::min(c.min, c.max), hi = std::max(c.min, c.max);
    for (int i = 0; i < kDraws; ++i) {
      const float v = Helpers::Random::GetGaussianDistributedRange(c.min, c.max);
      ASSERT_GE(v, lo);
      ASSERT_LE(v, hi);
      sum += v;
      // Widened before multiplying, so that the square is not rounded to float.
      squares += static_cast<double>(v) * v;
    }
    // The variance is the mean of the squares less the square of the mean. For 0 to 7 the expected
    // spread is 7 / 7 = 1 around 3.5, which puts the bounds 3.5 standard deviations out. The mean
    // of 20000 draws then errs by about 0.007, well inside the allowed 0.035.
    const double mean = sum / kDraws, sd = std::sqrt(squares / kDraws - mean * mean);
    const double width = hi - lo;
    EXPECT_NEAR(mean, (lo + hi) / 2.0, width * 0.005);
    EXPECT_NEAR(sd, width / 7.0, width * 0.005);  // clamping trims only ~0.05 % of the draws
  }
  // A range without width leaves no spread, so the value must match exactly.
  EXPECT_EQ(Helpers::Random::GetGaussianDistributedRange(3, 3), 3.0f);
  double sum = 0;
  // This function takes a mean and a standard deviation, not bounds; with a deviation of 2 the
  // average errs by about 0.014.
  for (int i = 0; i < 20000; ++i) sum += Helpers::Random::GetGaussianDistributedRandom(-10, 2);
  EXPECT_NEAR(sum / 20000, -10.0, 0.05);
}

// Types registered under test names.
struct Shape {
  virtual ~Shape() = default;
  virtual int corners() const = 0;
};
struct Square : Shape {
  // The default argument lets Square be built with or without a side, and the side then tells
  // which registered constructor ran.
  explicit Square(int side = 1) : side(side) {}
  int corners() const override { return 4; }
  int side;
};
struct Triangle : Shape {
  int corners() const override { return 3; }
};
struct Tool {
  virtual ~Tool() = default;
};
struct Ruler : Tool {};

class OrvaneHelpersReflectionTest : public engine::testing::WorldTest {
 protected:
  void SetUp() override {
    // Square is registered twice under one name, once for each constructor signature. Creation
    // picks by the arguments given, while the list of types must still name it once.
    engine::TypeRegistry::Register<Square, Shape>("Tests.Helpers.Square");
    engine::TypeRegistry::Register<Square, Shape, int>("Tests.Helpers.Square");
    engine::TypeRegistry::Register<Triangle, Shape>("Tests.Helpers.Triangle");
    engine::TypeRegistry::Register<Ruler, Tool>("Tests.Helpers.Ruler");
  }
};

TEST_F(OrvaneHelpersReflectionTest, InheritedTypesAreListedBaseByBase) {
  const std::vector<std::string> shapes = Helpers::Reflection::GetInheritedClassTypes<Shape>();
  EXPECT_EQ(shapes, (std::vector<std::string>{"Tests.Helpers.Square", "Tests.Helpers.Triangle"}));
  EXPECT_EQ(Helpers::Reflection::GetInheritedClassTypes<Tool>(),
            std::vector<std::string>{"Tests.Helpers.Ruler"});
  // Tool is named first in the template arguments, so its Ruler is expected ahead of the shapes
  // although it was registered last.
  const auto both = Helpers::Reflection::GetInheritedClassTypes<Tool, Shape>();
  EXPECT_EQ(both, (std::vector<std::string>{"Tests.Helpers.Ruler", "Tests.Helpers.Square",
                                            "Tests.Helpers.Triangle"}));
}

TEST_F(OrvaneHelpersReflectionTest, InstancesComeFromTheirNameWithTheMatchingConstructor) {
  auto plain = Helpers::Reflection::CreateInstanceFromTypeName<Shape>("Tests.Helpers.Square");
  ASSERT_NE(plain, nullptr);
  EXPECT_EQ(plain->corners(), 4);
  auto sized = Helpers::Reflection::CreateInstanceFromTypeName<Shape>("Tests.Helpers.Square", 5);
  ASSERT_NE(sized, nullptr);
  // A side of 5 instead of the default 1 proves that the argument reached the int constructor.
  EXPECT_EQ(static_cast<Square&>(*sized).side, 5);
  // Has to come before the request for Ruler, which does log, or the check for an empty log would
  // fail.
  EXPECT_EQ(Helpers::Reflection::CreateInstanceFromTypeName<Shape>("Tests.Helpers.Circle"), nullptr);
  EXPECT_TRUE(log().entries.empty()) << "an unknown name is no error";
  // This name is known but registered under Tool, so the result is null again, this time with a
  // message.
  EXPECT_EQ(Helpers::Reflection::CreateInstanceFromTypeName<Shape>("Tests.Helpers.Ruler"), nullptr);
  EXPECT_TRUE(log().ContainsSubstring("Tests.Helpers.Ruler is not a"));
}

TEST_F(OrvaneHelpersReflectionTest, TheFallbackNameServesOnlyWhenTheFirstIsUnknown) {
  using Fallback = Helpers::Reflection::Fallback;
  struct Case {
    const char* name;
    const char* type;
    const char* fallback;
    int corners;  // 0: none made
  };
  // The fallback is tried when the first name is unregistered. Ruler is registered, though not as
  // a Shape, so the last case yields null and not a Triangle.
  const Case cases[] = {
      {"known name", "Tests.Helpers.Square", "Tests.Helpers.Triangle", 4},
      {"unknown name", "Tests.Helpers.Circle", "Tests.Helpers.Triangle", 3},
      {"unknown name, empty fallback", "Tests.Helpers.Circle", "", 0},
      {"both unknown", "Tests.Helpers.Circle", "Tests.Helpers.Oval", 0},
      {"a name of another kind is no reason to fall back", "Tests.Helpers.Ruler", "Tests.Helpers.Triangle",
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto shape = Helpers::Reflection::CreateInstanceFromTypeName<Shape>(c.type, Fallback{c.fallback});
    EXPECT_EQ(shape ? shape->corners() : 0, c.corners);
  }
  // Constructor arguments carry over to the fallback type: the unknown name leads to a Square with
  // side 8.
  auto sized =
      Helpers::Reflection::CreateInstanceFromTypeName<Shape>("Nope", Fallback{"Tests.Helpers.Square"}, 8);
  ASSERT_NE(sized, nullptr);
  EXPECT_EQ(static_cast<Square&>(*sized).side, 8);
}

class OrvaneHelpersDrawingTest : public engine::testing::WorldTest {
 protected:
  void SetUp() override {
    // Arrow heads are laid out to face the main camera, so their corners can be predicted only
    // with a camera at a known place.
    engine::GameObject* eye = world().CreateObject("Camera");
    eye->transform().SetPosition({0, 0, -10});  // looking along +z
    eye->AddComponent<engine::Camera>();
  }
  // Refers to the system's live list, whose content changes with later draws, commits and steps.
  const std::vector<engine::DebugLine>& lines() { return world().GetSystem<engine::DebugLines>()->lines(); }
};

TEST_F(OrvaneHelpersDrawingTest, CirclesLieInThePlaneNormalToTheirNormalAndClose) {
  const Vector3 center{1, 2, 3};
  // The last two normals are not of unit length, which must not show in the radius, and the third
  // points almost straight down.
  for (Vector3 normal : {Vector3{0, 0, 1}, Vector3{0, 1, 0}, Vector3{0, -1, 0.1f}, Vector3{1, 1, 1}}) {
    SCOPED_TRACE(::testing::Message() << normal.x << "," << normal.y << "," << normal.z);
    world().GetSystem<engine::DebugLines>()->Commit();  // drops the last case's one-frame lines
    Helpers::Debug::DrawCircle(center, normal, 2.0f, engine::Colors::red, 0.0f, 12);
    ASSERT_EQ(lines().size(), 12u);
    // The closing point may differ by rounding, whereas inside the circle a segment must start at
    // exactly the point where the one before it ended.
    ExpectNear(lines().front().from, lines().back().to);
    for (size_t i = 0; i < lines().size(); ++i) {
      const engine::DebugLine& l = lines()[i];
      EXPECT_NEAR(glm::length(l.from - center), 2.0f, 1e-4f);
      // A zero dot product with the normal means that the point lies in the circle's plane.
      EXPECT_NEAR(glm::dot(l.from - center, engine::Normalized(normal)), 0.0f, 1e-4f);
      if (i > 0) {
        EXPECT_EQ(l.from, lines()[i - 1].to);
      }
      EXPECT_EQ(l.color, engine::Colors::red);
    }
  }
  // Clears the last circle, so that an empty list below proves that segment counts of 0 and less
  // draw nothing.
  world().GetSystem<engine::DebugLines>()->Commit();
  for (int32_t segments : {0, -3})
    Helpers::Debug::DrawCircle(center, {0, 0, 1}, 2.0f, engine::Colors::red, 0, segments);
  Helpers::Gizmo::DrawCircle(center, {0, 0, 1}, 2.0f, 0);
  EXPECT_TRUE(lines().empty());
}

TEST_F(OrvaneHelpersDrawingTest, AnArrowIsAShaftAndAHeadFacingTheCamera) {
  // Along +x seen down +z: the head's base runs along y.
  Helpers::Debug::DrawArrow({0, 0, 0}, {3, 0, 0}, 2.0f, 0.5f, engine::Colors::yellow, 1.0f);
  // One line for the shaft and three for the head. The direction (3, 0, 0) gives just the heading:
  // length 2 puts the tip at x = 2, the head of size 0.5 begins at 1.5, and its base reaches 0.25
  // to either side.
  ASSERT_EQ(lines().size(), 4u);
  ExpectNear(lines()[0].from, {0, 0, 0});
  ExpectNear(lines()[0].to, {1.5f, 0, 0});
  ExpectNear(lines()[1].from, {2, 0, 0});  // the tip
  ExpectNear(lines()[1].to, {1.5f, 0.25f, 0});
  ExpectNear(lines()[2].to, {1.5f, -0.25f, 0});
  ExpectNear(lines()[3].to, {2, 0, 0});
  // The lines were drawn for one second: they are still there after 0.5 and gone after 0.5 + 0.6 =
  // 1.1.
  RunSeconds(0.5);
  EXPECT_EQ(lines().size(), 4u);  // a second's lines
  RunSeconds(0.6);
  EXPECT_TRUE(lines().empty());
}

TEST_F(OrvaneHelpersDrawingTest, ATipLongerThanTheArrowDrawsNothingAndSaysSo) {
  // A length of 0.4 cannot hold a head of 0.5, so the shaft is dropped as well.
  Helpers::Debug::DrawArrow({0, 0, 0}, {1, 0, 0}, 0.4f, 0.5f, engine::Colors::yellow, 1.0f);
  Helpers::Gizmo::DrawArrow({0, 0, 0}, {1, 0, 0}, 0.4f, 0.5f);
  EXPECT_TRUE(lines().empty());
  EXPECT_TRUE(log().Contains("OrvaneHelpers.Debug.DrawArrow(): tipSize is longer than length"));
  EXPECT_TRUE(log().Contains("OrvaneHelpers.Gizmo.DrawArrow(): tipSize is longer than length"));
}

TEST_F(OrvaneHelpersDrawingTest, ArrowHeadsNeedAMainCamera) {
  engine::DestroyImmediate(engine::Camera::main());
  Helpers::Debug::DrawArrowTip({0, 0, 0}, {1, 0, 0}, 1, 1, engine::Colors::white, 0);
  Helpers::Debug::DrawArrow({0, 0, 0}, {1, 0, 0}, 2, 1, engine::Colors::white, 0);
  ASSERT_EQ(lines().size(), 1u) << "only the shaft";
  // The shaft still ends at 2 - 1 = 1, where the head would begin.
  ExpectNear(lines()[0].to, {1, 0, 0});
}

TEST_F(OrvaneHelpersDrawingTest, BoundsDrawTheirTwelveEdgesTopFaceFirst) {
  Helpers::Debug::DrawBounds(engine::Bounds::FromMinMax({-1, 0, -2}, {1, 3, 2}), engine::Colors::blue, 0);
  ASSERT_EQ(lines().size(), 12u);
  // Edges 0 to 3 go round the top, 4 to 7 round the bottom, and 8 to 11 are the uprights; the
  // indices used below rest on this order.
  ExpectNear(lines()[0].from, {-1, 3, 2});
  ExpectNear(lines()[0].to, {1, 3, 2});
  ExpectNear(lines()[3].to, {-1, 3, 2});  // the top face closes
  ExpectNear(lines()[4].from, {-1, 0, 2});
  for (size_t i = 0; i < 12; ++i) {
    const Vector3 d = glm::abs(lines()[i].to - lines()[i].from);
    // Each comparison adds 0 or 1, so a sum of 1 rules out both diagonals and edges without
    // length.
    const int axesChanged = (d.x > 0) + (d.y > 0) + (d.z > 0);
    EXPECT_EQ(axesChanged, 1) << "edge " << i << " runs along one axis";
    if (i >= 8) {
      EXPECT_EQ(d.y, 3.0f) << "the uprights";
    }
  }
}

TEST_F(OrvaneHelpersDrawingTest, GizmoShapesAndTextsTakeTheGizmoColourForOneFrame) {
  engine::DebugDraw::SetGizmoColor(engine::Colors::green);
  Helpers::Gizmo::DrawArrow({0, 0, 0}, {0, 1, 0}, 1.0f, 0.25f);
  Helpers::Gizmo::DrawArrowTip({0, 0, 0}, {0, 1, 0}, 1.0f, 0.25f);
  Helpers::Gizmo::DrawText({1, 0, 0}, "one");
  Helpers::Gizmo::DrawText({2, 0, 0}, "two", engine::Colors::red);
  Helpers::Gizmo::DrawText({3, 0, 0}, "three", engine::Colors::blue, 30);
  Helpers::Gizmo::DrawText({4, 0, 0}, "none", engine::Colors::blue, 0);
  // Four lines from the arrow and three from the separate tip.
  ASSERT_EQ(lines().size(), 7u);
  for (const engine::DebugLine& l : lines()) EXPECT_EQ(l.color, engine::Colors::green);
  const engine::DebugLines& debug = *world().GetSystem<engine::DebugLines>();
  struct Expected {
    const char* text;
    engine::Color color;
    int size;
  };
  const Expected expected[] = {{"one", engine::Colors::green, Helpers::Gizmo::kTextSize},
                               {"two", engine::Colors::red, Helpers::Gizmo::kTextSize},
                               {"three", engine::Colors::blue, 30}};
  ASSERT_EQ(debug.texts().size(), std::size(expected)) << "a size of 0 draws nothing";
  for (size_t i = 0; i < std::size(expected); ++i) {
    const engine::DebugText& t = debug.texts()[i];
    EXPECT_EQ(debug.Text(t), expected[i].text);
    EXPECT_EQ(t.color, expected[i].color);
    EXPECT_EQ(t.size, expected[i].size);
    // The texts were placed at x = 1, 2 and 3, which ties each record to the call that made it.
    EXPECT_EQ(t.position.x, static_cast<float>(i + 1));
  }
  Step();
  EXPECT_TRUE(lines().empty());
  EXPECT_TRUE(debug.texts().empty());
}

}  // namespace
