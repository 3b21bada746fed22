/*
 * Checks the world-space bounding boxes of box, sphere and plane colliders against values worked
 * out by hand. The fixture places an object with a given position, rotation and scale, the test
 * adds a collider and sets its shape, and the bounds are read at once, without stepping the world,
 * so they have to reflect the current fields and transform.
 */
#include "engine/scene/collider.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/math/quaternion.h"
#include "tests/support/world_test.h"

namespace engine {
namespace {

class ColliderBoundsTest : public testing::WorldTest {
 protected:
  GameObject* Placed(Vector3 at, Vector3 euler, Vector3 scale) {
    GameObject* o = world().CreateObject("Shape");
    o->transform().SetPosition(at);
    o->transform().SetEulerAngles(euler);
    o->transform().SetLocalScale(scale);
    return o;
  }
};

TEST_F(ColliderBoundsTest, BoundsEncloseTheShapeInWorldSpace) {
  struct Case {
    const char* name;
    Vector3 at, euler, scale;
    Vector3 center, extents;
  };
  const float r2 = std::sqrt(2.0f);
  const Case boxes[] = {
      {"moved and scaled", {1, 2, 3}, {0, 0, 0}, {2, 1, 1}, {1, 2.5f, 3}, {2, 1, 0.5f}},
      // Its 2 x 1 footprint, turned, spans (1 + 0.5) / sqrt 2 each way on both ground axes.
      {"turned an eighth about up",
       {0, 0, 0},
       {0, 45, 0},
       {1, 1, 1},
       {0, 0.5f, 0},
       {1.5f / r2, 1, 1.5f / r2}},
  };
  for (const Case& c : boxes) {
    SCOPED_TRACE(c.name);
    auto* box = Placed(c.at, c.euler, c.scale)->AddComponent<BoxCollider>();
    // The offset is local. In the first case it lifts the centre from y = 2 to 2.5, and the half
    // size (1, 1, 0.5) times the scale (2, 1, 1) gives extents (2, 1, 0.5).
    box->center = {0, 0.5f, 0};
    box->size = {2, 2, 1};
    const Bounds b = box->bounds();
    for (int i = 0; i < 3; ++i) {
      EXPECT_NEAR(b.center[i], c.center[i], 1e-5f);
      EXPECT_NEAR(b.extents[i], c.extents[i], 1e-5f);
    }
  }
  auto* sphere = Placed({0, 5, 0}, {0, 0, 0}, {1, -4, 2})->AddComponent<SphereCollider>();
  sphere->center = {1, 0, 0};
  sphere->radius = 0.5f;
  const Bounds s = sphere->bounds();
  EXPECT_EQ(s.center, Vector3(1, 5, 0));
  // Radius 0.5 times 4, from the -4 on y, gives 2 on all axes, so the shape stays a sphere under
  // uneven scale.
  EXPECT_EQ(s.extents, Vector3(2.0f));  // the largest scale axis, sign dropped
  auto* plane = Placed({3, 0, 4}, {20, 0, 0}, {1, 1, 1})->AddComponent<PlaneCollider>();
  EXPECT_EQ(plane->bounds().center, Vector3(3, 0, 4));
  // A plane reports an empty box at its position, whatever its tilt.
  EXPECT_EQ(plane->bounds().size(), Vector3(0.0f));
}

}  // namespace
}  // namespace engine
