/*
 * Checks the controller that switches between virtual cameras by priority and sets the blender's
 * blend time. The fixture creates four virtual cameras and a main camera with the blender, then
 * links the controller to the gameplay shell, so tests can switch views directly or through the
 * start and end of gameplay. Priority 10 marks the live view and 9 the others. Further tests turn
 * the doll camera towards a target and back, and give the follow views their target.
 */
#include "game/camera/camera_controller.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/math/quaternion.h"
#include "engine/scene/camera.h"
#include "engine/scene/camera_blender.h"
#include "engine/scene/virtual_camera.h"
#include "tests/game/support/shell_fixture.h"

namespace {

using Type = CameraController::CameraType;

class CameraControllerTest : public game_testing::ShellFixture {
 protected:
  void SetUp() override {
    ShellFixture::SetUp();
    CreateShell();
    engine::GameObject* root = world().CreateObject("CameraController");
    cameras = root->AddComponent<CameraController>();
    engine::GameObject* main = world().CreateObject("MainCamera");
    main->AddComponent<engine::Camera>();
    cameras->brain = main->AddComponent<engine::CameraBlender>();
    engine::Ref<engine::VirtualCamera>* slots[] = {&cameras->startCamera, &cameras->gameCamera,
                                                   &cameras->dollCamera, &cameras->playerDeathCamera};
    for (auto* slot : slots) {
      *slot = world().CreateObject("View", root)->AddComponent<engine::VirtualCamera>();
      (*slot)->SetPriority(9);
    }
    cameras->startCamera->SetPriority(10);
    // A tilted and turned rest pose lets a test tell a true restore from a reset to no rotation.
    cameras->dollCamera->transform().SetEulerAngles({10, 180, 0});
    // Linked before the first Step, so the shell already has its cameras when it starts.
    gameplay->cameraController = cameras;
    Step();
  }
  int Priority(Type type) { return cameras->GetCamera(type)->priority(); }

  CameraController* cameras = nullptr;
};

// Exactly -1 selects the default blend of 1. Another negative value is raised to 0, so -0.5 cuts
// instead of taking the default.
TEST_F(CameraControllerTest, BlendTimesCutDefaultOrPassThrough) {
  struct Case {
    const char* name;
    float asked;
    float blend;
  } cases[] = {{"cut", 0.0f, 0.0f},
               {"default", -1.0f, 1.0f},
               {"as given", 2.5f, 2.5f},
               {"negative cuts", -0.5f, 0.0f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases ask for the same view in turn, so the blend time has to be updated even when that
    // view is already live.
    cameras->ActivateCamera(Type::DollCamera, c.asked);
    EXPECT_FLOAT_EQ(cameras->brain->defaultBlendTime(), c.blend);
  }
}

TEST_F(CameraControllerTest, OnlyTheLiveViewHasTheActivePriority) {
  cameras->ActivateCamera(Type::PlayerDeath, 0.0f);
  EXPECT_EQ(Priority(Type::StartCamera), 9);
  EXPECT_EQ(Priority(Type::PlayerDeath), 10);
  cameras->ActivateCamera(Type::PlayerDeath, 0.0f);  // the live view stays live
  EXPECT_EQ(Priority(Type::PlayerDeath), 10);
  EXPECT_EQ(cameras->activeCameraType, Type::PlayerDeath);
  // A value outside the enum yields the start camera, not null.
  EXPECT_EQ(cameras->GetCamera(static_cast<Type>(42)), cameras->startCamera.get());
}

TEST_F(CameraControllerTest, GameplayStartAndEndSwitchViews) {
  manager->InitializeAfterLoading();
  manager->StartGameplay();
  EXPECT_EQ(cameras->activeCameraType, Type::GameCamera);
  EXPECT_FLOAT_EQ(cameras->brain->defaultBlendTime(), 1.0f);
  gameplay->FinishGameplay(false);
  EXPECT_EQ(cameras->activeCameraType, Type::StartCamera);
  EXPECT_FLOAT_EQ(cameras->brain->defaultBlendTime(), 0.0f);
}

TEST_F(CameraControllerTest, DollViewLooksAtATargetAndIsRestoredExactly) {
  const engine::Quaternion rest = cameras->dollCamera->transform().rotation();
  engine::GameObject* target = world().CreateObject("Runner");
  target->transform().SetPosition({5, 0, -20});
  cameras->DollCameraLook(target, 0.5f);
  RunSeconds(0.6);
  const engine::Vector3 toTarget =
      engine::Normalized(target->transform().position() - cameras->dollCamera->transform().position());
  // The dot product of two unit vectors is the cosine of the angle between them, so above 0.999
  // means within about 2.6 degrees.
  EXPECT_GT(glm::dot(cameras->dollCamera->transform().forward(), toTarget), 0.999f);
  // This second turn is asked to last 1 second but is interrupted after one step. The reset must
  // end it, and the 0.2 seconds that follow would expose a turn still running.
  cameras->DollCameraLook(target, 1.0f);
  Step();
  cameras->ResetDollCamera();
  RunSeconds(0.2);
  const engine::Quaternion now = cameras->dollCamera->transform().rotation();
  // A quaternion and its negative describe the same rotation, hence the absolute value.
  EXPECT_GT(std::abs(glm::dot(now, rest)), 0.99999f);
}

TEST_F(CameraControllerTest, BothFollowViewsTrackTheTarget) {
  engine::GameObject* target = world().CreateObject("Player");
  cameras->SetCameraTargets(target);
  for (Type type : {Type::GameCamera, Type::PlayerDeath}) {
    EXPECT_EQ(cameras->GetCamera(type)->follow.get(), target);
    EXPECT_EQ(cameras->GetCamera(type)->lookAt.get(), target);
  }
  EXPECT_FALSE(cameras->startCamera->follow);
}

}  // namespace
