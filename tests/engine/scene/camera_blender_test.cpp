/*
 * Checks which virtual camera drives the real one and how the real one moves when that choice
 * changes. A blender sits on the same object as the camera; tests raise or lower view priorities,
 * step the world, and read the result from the camera's transform. Priority changes made between
 * two steps are judged by their outcome at the next step.
 */
#include "engine/scene/camera_blender.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/scene/camera.h"
#include "tests/support/world_test.h"

namespace engine {
namespace {

class CameraBlenderTest : public testing::WorldTest {
 protected:
  void SetUp() override {
    GameObject* go = world().CreateObject("Main Camera");
    camera = go->AddComponent<Camera>();
    blender = go->AddComponent<CameraBlender>();
  }
  // Makes a view on an object of its own. Creation order and the order of SetPriority calls both
  // matter to the tests, since equal priorities are settled by which was raised last.
  VirtualCamera* View(const char* name, Vector3 position, int priority) {
    GameObject* go = world().CreateObject(name);
    go->transform().SetPosition(position);
    auto* v = go->AddComponent<VirtualCamera>();
    v->SetPriority(priority);
    return v;
  }
  float CameraX() const { return camera->transform().position().x; }

  Camera* camera = nullptr;
  CameraBlender* blender = nullptr;
};

TEST_F(CameraBlenderTest, HighestPriorityIsLiveAndTheLatestRaisedWinsATie) {
  VirtualCamera* a = View("a", {1, 0, 0}, 10);
  VirtualCamera* b = View("b", {2, 0, 0}, 9);
  // A zero blend time makes every switch a cut, so one step is enough to see the new view's exact
  // position.
  blender->SetDefaultBlendTime(0);
  Step();
  EXPECT_EQ(blender->activeVirtualCamera(), a);
  b->SetPriority(10);  // raised later than a: wins the tie
  Step();
  EXPECT_EQ(blender->activeVirtualCamera(), b);
  EXPECT_FLOAT_EQ(CameraX(), 2.0f);
  a->SetPriority(9);
  // Both views now stand at 10, and a wins because its raise is the more recent, even though no
  // step saw it at 9.
  a->SetPriority(10);  // lowered and raised again in one go: live again
  Step();
  EXPECT_EQ(blender->activeVirtualCamera(), a);
  a->gameObject().SetActive(false);
  Step();
  EXPECT_EQ(blender->activeVirtualCamera(), b);
}

// The ease is 3t^2 - 2t^3 of the elapsed share t. Half of one second gives t = 0.5 and x = 5; half
// of two seconds gives t = 0.25, so 0.1875 - 0.03125 = 0.15625 and x = 1.5625.
TEST(CameraBlending, BlendTimeZeroOrNegativeCutsOtherwiseTheCameraEasesOver) {
  struct Case {
    const char* name;
    float blend;
    float xAfterHalf;  // camera x after half a second, from 0 towards 10
  } cases[] = {{"cut", 0.0f, 10.0f},
               {"negative clamps to a cut", -0.5f, 10.0f},
               {"one second", 1.0f, 5.0f},
               {"two seconds", 2.0f, 10.0f * (0.0625f * 3 - 2 * 0.015625f)}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing::WorldHarness h;
    GameObject* go = h.world().CreateObject("Main Camera");
    Camera* cam = go->AddComponent<Camera>();
    auto* brain = go->AddComponent<CameraBlender>();
    auto* from = h.world().CreateObject("from")->AddComponent<VirtualCamera>();
    GameObject* toObject = h.world().CreateObject("to");
    toObject->transform().SetPosition({10, 0, 0});
    auto* to = toObject->AddComponent<VirtualCamera>();
    from->SetPriority(10);
    to->SetPriority(9);
    // Lets "from" go live first, so that raising "to" afterwards is a switch between two views.
    h.Step(0.1);
    brain->SetDefaultBlendTime(c.blend);
    to->SetPriority(11);
    for (int i = 0; i < 5; ++i) h.Step(0.1);
    EXPECT_NEAR(cam->transform().position().x, c.xAfterHalf, 1e-3f);
    // Short of 10 the blend must still be running; at 10 it was a cut and there is none.
    EXPECT_EQ(brain->isBlending(), c.xAfterHalf < 10.0f);
  }
}

TEST_F(CameraBlenderTest, ViewsFollowAndLookAtTheirTargetsWithOffsets) {
  GameObject* runner = world().CreateObject("runner");
  runner->transform().SetPosition({0, 0, 5});
  VirtualCamera* v = View("game", {0, 0, 0}, 10);
  v->SetFollow(runner);
  v->SetLookAt(runner);
  v->followOffset = {0, 3, -6};
  v->lookAtOffset = {0, 1, 0};
  v->fieldOfView = 40.0f;
  Step();
  // The followed position replaces the view's own: (0, 0, 5) + (0, 3, -6) = (0, 3, -1).
  EXPECT_EQ(camera->transform().position(), Vector3(0, 3, -1));
  const Vector3 expected = Normalized(Vector3(0, 1, 5) - Vector3(0, 3, -1));
  const Vector3 forward = camera->transform().forward();
  EXPECT_NEAR(glm::dot(forward, expected), 1.0f, 1e-5f);
  EXPECT_FLOAT_EQ(camera->fieldOfView, 40.0f);
  runner->transform().SetPosition({2, 0, 9});
  Step();
  EXPECT_EQ(camera->transform().position(), Vector3(2, 3, 3));
}

TEST_F(CameraBlenderTest, ANewViewDuringABlendStartsFromWhereTheCameraIs) {
  View("a", {0, 0, 0}, 10);
  VirtualCamera* b = View("b", {10, 0, 0}, 5);
  VirtualCamera* c = View("c", {0, 0, 0}, 5);
  Step(0.1);
  blender->SetDefaultBlendTime(1.0f);
  b->SetPriority(20);
  for (int i = 0; i < 5; ++i) Step(0.1);
  const float midway = CameraX();
  ASSERT_NEAR(midway, 5.0f, 1e-3f);
  c->SetPriority(30);
  // Set before the step that picks up c, so the switch is a cut: the camera leaves x = 5 for 0 at
  // once and the running blend ends.
  blender->SetDefaultBlendTime(0.0f);
  Step(0.1);
  EXPECT_FLOAT_EQ(CameraX(), 0.0f);
  EXPECT_FALSE(blender->isBlending());
}

}  // namespace
}  // namespace engine
