/*
 * Checks the camera's conversions between world, viewport and screen, its projection matrix, and
 * the choice of the main camera. Most tests place a camera through the fixture and compare results
 * with values worked out by hand or with the inverse conversion. Expected pixels rest on a 1080 x
 * 1920 screen with its origin at the lower left, and a screen point carries its depth along the
 * view direction in z.
 */
#include "engine/scene/camera.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/services/screen.h"
#include "tests/support/world_test.h"

namespace engine {
namespace {

// Compares by component, so the tolerance is in the units of the values: pixels for screen x and
// y, world units for depth and positions.
void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-3f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class CameraTest : public testing::WorldTest {
 protected:
  Camera* MakeCamera(Vector3 position, Vector3 euler) {
    GameObject* go = world().CreateObject("Camera");
    go->transform().SetPosition(position);
    go->transform().SetEulerAngles(euler);
    return go->AddComponent<Camera>();
  }
};

TEST_F(CameraTest, ScreenCentreLooksAlongForwardAndEdgesFollowTheFieldOfView) {
  Camera* cam = MakeCamera({0, 0, 0}, {0, 0, 0});
  cam->fieldOfView = 90.0f;  // tan(45 deg) = 1: the top edge at depth d is d units up
  // The field of view is vertical, so the half width at depth d is d * aspect: at depth 10 the
  // right edge is 10 * 0.5625 = 5.625 units from the centre.
  const float w = 1080, h = 1920, aspect = w / h;
  ExpectNear(cam->WorldToScreenPoint({0, 0, 10}), {w / 2, h / 2, 10});
  ExpectNear(cam->WorldToScreenPoint({0, 10, 10}), {w / 2, h, 10});
  ExpectNear(cam->WorldToScreenPoint({10 * aspect, 0, 10}), {w, h / 2, 10});  // x right on screen
  ExpectNear(cam->WorldToScreenPoint({-10 * aspect, -10, 10}), {0, 0, 10});
  const Ray ray = cam->ScreenPointToRay({w / 2, h / 2, 0});
  ExpectNear(ray.direction, Vectors::forward, 1e-5f);
  // Rays start on the near plane, not at the camera's position.
  ExpectNear(ray.origin, {0, 0, cam->nearClipPlane}, 1e-5f);
}

TEST_F(CameraTest, ScreenAndWorldConversionsInvertEachOther) {
  Camera* cam = MakeCamera({3, 8, -12}, {30, 20, 0});
  struct Case {
    const char* name;
    Vector3 screen;
  } cases[] = {{"centre", {540, 960, 5}},
               {"lower left", {0, 0, 1}},
               {"upper right far", {1080, 1920, 200}},
               {"off screen", {-300, 2500, 12}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Vector3 world = cam->ScreenToWorldPoint(c.screen);
    // The wider tolerance allows for float rounding in pixel values that run into the thousands.
    ExpectNear(cam->WorldToScreenPoint(world), c.screen, 2e-2f);
    // The ray through the point passes through the same world point.
    const Ray ray = cam->ScreenPointToRay(c.screen);
    // The point has to lie beyond the near plane, where the ray starts, or this difference would
    // point backwards.
    const Vector3 toPoint = Normalized(world - ray.origin);
    ExpectNear(toPoint, ray.direction, 1e-4f);
  }
}

TEST_F(CameraTest, ProjectionMatrixAgreesWithViewportPoints) {
  Camera* cam = MakeCamera({1, 2, 3}, {10, -40, 0});
  cam->nearClipPlane = 0.5f;
  cam->farClipPlane = 100.0f;
  const Vector3 points[] = {{2, 2, 10}, {-5, 1, 8}, {0, -3, 20}};
  for (const Vector3& p : points) {
    // The matrices apply from right to left: world to camera space, then to clip space. Dividing
    // by w gives -1 to 1 across the view, and (v + 1) / 2 turns that into the viewport's 0 to 1.
    const Vector4 clip = cam->projectionMatrix() * cam->worldToCameraMatrix() * Vector4(p, 1.0f);
    const Vector3 viewport = cam->WorldToViewportPoint(p);
    EXPECT_NEAR((clip.x / clip.w + 1) / 2, viewport.x, 1e-4f);
    EXPECT_NEAR((clip.y / clip.w + 1) / 2, viewport.y, 1e-4f);
    EXPECT_GT(clip.w, 0.0f) << "points in front have positive depth (left-handed, no flip)";
  }
  // Depth maps near to -1 and far to 1.
  const Matrix4x4 proj = cam->projectionMatrix();
  // These points are already in camera space, where forward is +z, so the projection is applied
  // without the view matrix.
  const Vector4 nearClip = proj * Vector4(0, 0, 0.5f, 1), farClip = proj * Vector4(0, 0, 100.0f, 1);
  EXPECT_NEAR(nearClip.z / nearClip.w, -1.0f, 1e-4f);
  EXPECT_NEAR(farClip.z / farClip.w, 1.0f, 1e-4f);
}

TEST_F(CameraTest, AspectFollowsTheScreenUnlessSet) {
  Camera* cam = MakeCamera({0, 0, 0}, {0, 0, 0});
  EXPECT_FLOAT_EQ(cam->aspect(), 1080.0f / 1920.0f);
  // The camera exists before the screen changes, so the aspect has to be read from the current
  // screen at each call: 800 / 400 = 2. A value set by hand then takes its place.
  Screen::Install(std::make_unique<FixedScreen>(800, 400, 96));
  EXPECT_FLOAT_EQ(cam->aspect(), 2.0f);
  cam->SetAspect(1.5f);
  EXPECT_FLOAT_EQ(cam->aspect(), 1.5f);
}

// Plain formulas would divide by zero here: the tangent of half the angle is 0 at zero degrees,
// and a point at depth 0 has nothing to divide by. The results need not be meaningful, just free
// of infinities and NaN.
TEST_F(CameraTest, DegenerateSettingsStayFinite) {
  Camera* cam = MakeCamera({0, 0, 0}, {0, 0, 0});
  struct Case {
    const char* name;
    float fov, nearPlane, farPlane;
  } cases[] = {{"zero field of view", 0.0f, 0.3f, 100.0f},
               {"half turn", 180.0f, 0.3f, 100.0f},
               {"zero near plane", 60.0f, 0.0f, 100.0f},
               {"far before near", 60.0f, 5.0f, 1.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    cam->fieldOfView = c.fov;
    cam->nearClipPlane = c.nearPlane;
    cam->farClipPlane = c.farPlane;
    const Vector3 screen = cam->WorldToScreenPoint({1, 1, 0});  // at depth 0 too
    const Ray ray = cam->ScreenPointToRay({10, 20, 0});
    const Matrix4x4 proj = cam->projectionMatrix();
    for (int i = 0; i < 3; ++i) {
      EXPECT_TRUE(std::isfinite(screen[i]));
      EXPECT_TRUE(std::isfinite(ray.direction[i]));
    }
    for (int col = 0; col < 4; ++col)
      for (int row = 0; row < 4; ++row) EXPECT_TRUE(std::isfinite(proj[col][row]));
  }
}

TEST_F(CameraTest, MainIsTheFirstEnabledCandidate) {
  Camera* ui = MakeCamera({0, 0, 0}, {0, 0, 0});
  // Created first but not a candidate, so it must be passed over, even at the end when it is the
  // one camera still enabled.
  ui->isMainCamera = false;
  Camera* first = MakeCamera({0, 0, 0}, {0, 0, 0});
  Camera* second = MakeCamera({0, 0, 0}, {0, 0, 0});
  EXPECT_EQ(Camera::main(), first);
  first->gameObject().SetActive(false);
  EXPECT_EQ(Camera::main(), second);
  DestroyImmediate(&second->gameObject());
  EXPECT_EQ(Camera::main(), nullptr);
}

}  // namespace
}  // namespace engine
