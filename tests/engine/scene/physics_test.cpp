/*
 * Casts rays at box, sphere and plane colliders and compares the collider, distance, normal and
 * point of the nearest hit with values worked out by hand. Add places an object and sets its layer
 * before attaching the collider, and the tests then query either the whole world through
 * Physics::Raycast or a single collider through its own Raycast. World queries filter by layer
 * mask, trigger setting, distance and enabled state, while the single-collider query ignores
 * layers and triggers but still respects distance.
 */
#include "engine/scene/physics.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/scene/camera.h"
#include "engine/services/layers.h"
#include "tests/support/world_test.h"

namespace engine {
namespace {

class PhysicsTest : public testing::WorldTest {
 protected:
  // The returned collider belongs to the object created here, so tests hold it as a plain pointer
  // and reach the transform through it.
  template <class T>
  T* Add(const char* name, Vector3 position, int layer = 0) {
    GameObject* go = world().CreateObject(name);
    go->transform().SetPosition(position);
    go->SetLayer(layer);
    return go->AddComponent<T>();
  }
};

TEST_F(PhysicsTest, RaysHitEachShapeAtItsSurface) {
  auto* box = Add<BoxCollider>("box", {0, 0, 10});
  box->transform().SetLocalScale({2, 2, 2});  // 2 x 2 x 2
  auto* sphere = Add<SphereCollider>("sphere", {10, 0, 0});
  sphere->radius = 1.5f;
  auto* ground = Add<PlaneCollider>("ground", {0, -2, 0});
  auto* tilted = Add<BoxCollider>("tilted", {-10, 0, 0});
  tilted->transform().SetEulerAngles({0, 45, 0});
  // Distances are centre distance minus half extent: the box gives 10 - 1 = 9 and the sphere 10 -
  // 1.5 = 8.5. The plane is hit from both sides, with a normal that faces the ray's origin. The
  // tilted box has a half diagonal of sqrt(0.5), about 0.707; the ray passes 0.2 beside its
  // centre, so it meets the face at z = -(0.707 - 0.2) and travels about 4.493.
  struct Case {
    const char* name;
    Ray ray;
    const Collider* collider;
    float distance;
    Vector3 normal;
  } cases[] = {
      {"box front", Ray({0, 0, 0}, Vectors::forward), box, 9.0f, Vectors::back},
      {"box top", Ray({0, 5, 10}, Vectors::down), box, 4.0f, Vectors::up},
      {"sphere", Ray({0, 0, 0}, Vectors::right), sphere, 8.5f, Vectors::left},
      {"ground from above", Ray({3, 3, 3}, Vectors::down), ground, 5.0f, Vectors::up},
      {"ground from below", Ray({3, -5, 3}, Vectors::up), ground, 3.0f, Vectors::down},
      // Turned 45 degrees about y: its local +x face looks along (1, 0, -1).
      {"rotated box", Ray({-9.8f, 0, -5}, Vectors::forward), tilted, 5.2f - std::sqrt(0.5f),
       Normalized(Vector3(1, 0, -1))},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(c.ray, hit));
    EXPECT_EQ(hit.GetCollider(), c.collider);
    EXPECT_NEAR(hit.distance, c.distance, 1e-4f);
    // For unit vectors a dot product of 1 means the same direction, so this also catches a normal
    // that is flipped or not normalised.
    EXPECT_NEAR(glm::dot(hit.normal, c.normal), 1.0f, 1e-4f);
    EXPECT_NEAR(Distance(hit.point, c.ray.GetPoint(c.distance)), 0.0f, 1e-4f);
  }
}

TEST_F(PhysicsTest, LayerMasksTriggersAndDistanceFilterTheNearestHit) {
  Layers::SetLayerName(8, "Runner");
  auto* near = Add<SphereCollider>("trigger", {0, 0, 3}, 0);
  near->isTrigger = true;
  Add<BoxCollider>("runner", {0, 0, 6}, 8);
  Add<BoxCollider>("wall", {0, 0, 9}, 0);
  // This is the nearest object on the ray, so it wins as soon as a mask includes its layer.
  Add<BoxCollider>("ignored", {0, 0, 1.5f}, Layers::kIgnoreRaycast);
  const Ray ray({0, 0, 0}, Vectors::forward);
  // Along the ray the order is ignored, trigger, runner, wall, and each case removes some of them
  // to expose the next. An explicit Ignore or Collide decides on its own; UseGlobal defers to the
  // switch set in the loop. In the "too short" case the runner's near face is at 6 - 0.5 = 5.5,
  // just beyond the limit of 5.
  struct Case {
    const char* name;
    float maxDistance;
    int mask;
    QueryTriggerInteraction triggers;
    bool globalTriggers;
    const char* expected;  // null: no hit
  } cases[] = {
      {"default layers hit the trigger first", kInfinity, Physics::kDefaultRaycastLayers,
       QueryTriggerInteraction::UseGlobal, true, "trigger"},
      {"every layer includes Ignore Raycast", kInfinity, Physics::kAllLayers,
       QueryTriggerInteraction::UseGlobal, true, "ignored"},
      {"triggers ignored", kInfinity, Physics::kDefaultRaycastLayers, QueryTriggerInteraction::Ignore, true,
       "runner"},
      {"global switch off", kInfinity, Physics::kDefaultRaycastLayers, QueryTriggerInteraction::UseGlobal,
       false, "runner"},
      {"collide overrides the switch", kInfinity, Physics::kDefaultRaycastLayers,
       QueryTriggerInteraction::Collide, false, "trigger"},
      {"runner layer only", kInfinity, Layers::GetMask({"Runner"}), QueryTriggerInteraction::UseGlobal, true,
       "runner"},
      {"default layer without triggers", kInfinity, Layers::GetMask({"Default"}),
       QueryTriggerInteraction::Ignore, true, "wall"},
      {"too short", 5.0f, Layers::GetMask({"Runner"}), QueryTriggerInteraction::UseGlobal, true, nullptr},
      {"empty mask", kInfinity, 0, QueryTriggerInteraction::Collide, true, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Physics::SetQueriesHitTriggers(c.globalTriggers);
    RaycastHit hit;
    const bool found = Physics::Raycast(ray, hit, c.maxDistance, c.mask, c.triggers);
    ASSERT_EQ(found, c.expected != nullptr);
    if (found) {
      EXPECT_EQ(hit.GetCollider()->gameObject().name(), c.expected);
    } else {
      // A miss leaves the result empty, with zero distance and no collider.
      EXPECT_EQ(hit.distance, 0.0f);
      EXPECT_FALSE(hit.collider);
    }
  }
}

TEST_F(PhysicsTest, OneColliderIgnoresLayersTriggersAndOthers) {
  auto* front = Add<BoxCollider>("front", {0, 0, 2});
  // The target is both on the Ignore Raycast layer and a trigger, and it stands behind another
  // box, yet its own Raycast must find it.
  auto* target = Add<SphereCollider>("target", {0, 0, 8}, Layers::kIgnoreRaycast);
  target->isTrigger = true;
  RaycastHit hit;
  EXPECT_TRUE(target->Raycast(Ray({0, 0, 0}, Vectors::forward), hit, 100.0f));
  EXPECT_EQ(hit.GetCollider(), target);
  // The sphere's default radius is 0.5, so its surface is at 8 - 0.5 = 7.5; the limit of 7 in the
  // next query falls short of it.
  EXPECT_NEAR(hit.distance, 7.5f, 1e-5f);
  EXPECT_FALSE(target->Raycast(Ray({0, 0, 0}, Vectors::forward), hit, 7.0f));
  EXPECT_FALSE(target->Raycast(Ray({0, 0, 8}, Vectors::forward), hit)) << "a ray from inside does not hit";
  // The box is the disabled one; the sphere is still enabled but the default mask leaves out its
  // layer.
  front->SetEnabled(false);
  EXPECT_FALSE(Physics::Raycast(Ray({0, 0, 0}, Vectors::forward), 100.0f)) << "disabled and filtered out";
}

TEST_F(PhysicsTest, ACameraRayThroughTheScreenCentreFindsTheGround) {
  GameObject* go = world().CreateObject("Camera");
  go->transform().SetPosition({0, 10, -10});
  // From 10 up and 10 back, a 45 degree pitch aims the view at the world origin, about 14.14 units
  // away and well within the 100 limit.
  go->transform().SetEulerAngles({45, 0, 0});  // pitched down
  auto* cam = go->AddComponent<Camera>();
  Add<PlaneCollider>("ground", {0, 0, 0});
  RaycastHit hit;
  // This pixel is the centre only on a 1080 x 1920 screen; another test screen size would move the
  // hit away from the origin.
  ASSERT_TRUE(Physics::Raycast(cam->ScreenPointToRay({540, 960, 0}), hit, 100.0f));
  EXPECT_NEAR(Distance(hit.point, Vector3(0, 0, 0)), 0.0f, 1e-3f);
}

}  // namespace
}  // namespace engine
