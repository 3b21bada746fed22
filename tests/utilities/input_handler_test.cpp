/*
 * Drives InputHandler with scripted touches and keys and checks what its static queries report
 * frame by frame. A test schedules input for coming frames, steps the world so that the one active
 * handler takes it in, and then reads the queries. The later fixture adds a camera and a ground
 * plane for rays through the touch point. Many expected values depend on the unit set in
 * distanceType and on the time of each step.
 */
#include "utilities/input_handler.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/scene/camera.h"
#include "engine/scene/collider.h"
#include "engine/scene/debug_lines.h"
#include "engine/scene/physics.h"
#include "engine/scene/raycast_hit.h"
#include "engine/services/screen.h"
#include "tests/support/world_test.h"

namespace {

using engine::Vector2;
using engine::testing::AtFrame;
using Orvane::Utility::GenericUtilities::InputHandler;
using Orvane::Utility::GenericUtilities::SwipeDirection;

class InputHandlerTest : public engine::testing::WorldTest {
 protected:
  // Called by each test and not by the fixture, so a test can first change what the handler will
  // find, such as the screen.
  InputHandler& MakeHandler() {
    handler = world().CreateObject("InputHandler")->AddComponent<InputHandler>();
    return *handler;
  }
  engine::testing::InputScript& input() { return harness.input(); }

  InputHandler* handler = nullptr;
};

struct Reading {
  bool down, held, up;
};

TEST_F(InputHandlerTest, TouchQueriesFollowThePhasesOfTouchZero) {
  MakeHandler();
  input().Press(AtFrame(1), {100, 200}).Move(AtFrame(2), {110, 200}).Release(AtFrame(4), {120, 205});
  // One row for each frame: frame 3 has no event but the touch is still held, and in the release
  // frame only the up query is true.
  const Reading expected[] = {{true, true, false},
                              {false, true, false},
                              {false, true, false},
                              {false, false, true},
                              {false, false, false}};
  for (int frame = 1; frame <= 5; ++frame) {
    SCOPED_TRACE(frame);
    Step();
    EXPECT_EQ(InputHandler::GetMouseButtonDown(), expected[frame - 1].down);
    EXPECT_EQ(InputHandler::GetMouseButton(), expected[frame - 1].held);
    EXPECT_EQ(InputHandler::GetMouseButtonUp(), expected[frame - 1].up);
  }
  // With the touch gone, the position reads as zero and not as the last point touched.
  EXPECT_EQ(InputHandler::GetMousePosition(), engine::Vector3(0.0f));
}

TEST_F(InputHandlerTest, DeltaIsZeroAtTouchDownAndWithoutATouch) {
  MakeHandler();
  input().Press(AtFrame(1), {100, 200}).Move(AtFrame(2), {130, 190}).Release(AtFrame(3), {130, 190});
  Step();
  EXPECT_EQ(InputHandler::DeltaMousePosition(), Vector2(0.0f));
  Step();
  EXPECT_EQ(InputHandler::DeltaMousePosition(), Vector2(30.0f, -10.0f));
  EXPECT_EQ(InputHandler::DragVector(), Vector2(30.0f, -10.0f));
  Step();
  // The first of these two steps is the release frame; the second is the first one without a
  // touch.
  Step();
  EXPECT_EQ(InputHandler::DeltaMousePosition(), Vector2(0.0f));
}

TEST_F(InputHandlerTest, SwipeIsReportedOnlyInTheReleaseFrameAboveTheThreshold) {
  // Speed decides, not distance. In pixels the limit is 800 a second: 800 pixels over four frames
  // of 0.25 s just misses it and 801 passes. In inches, 326 pixels are one inch, so 0.5 s gives 2
  // inches a second, too slow, and 0.25 s gives 4, which is enough.
  struct Case {
    const char* name;
    InputHandler::DistanceType unit;
    Vector2 move;
    int frames;  // of 0.25 s between press and release
    SwipeDirection expected;
  } cases[] = {
      {"1 inch in 0.5 s is too slow", InputHandler::DistanceType::Inches, {326, 0}, 2, SwipeDirection::None},
      {"1 inch in 0.25 s is a swipe", InputHandler::DistanceType::Inches, {326, 0}, 1, SwipeDirection::Right},
      {"left", InputHandler::DistanceType::Pixels, {-900, 100}, 1, SwipeDirection::Left},
      {"diagonal tie goes vertical",
       InputHandler::DistanceType::Pixels,
       {700, -700},
       1,
       SwipeDirection::Down},
      {"up", InputHandler::DistanceType::Pixels, {10, 900}, 1, SwipeDirection::Up},
      {"exactly the threshold", InputHandler::DistanceType::Pixels, {800, 0}, 4, SwipeDirection::None},
      {"just above the threshold", InputHandler::DistanceType::Pixels, {801, 0}, 4, SwipeDirection::Right},
  };
  MakeHandler();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    handler->distanceType = c.unit;
    // The frame count runs on from case to case, so each script is placed relative to the next
    // step.
    const int64_t start = engine::Time::FrameCount() + 1;
    const Vector2 from{200, 800};
    input().Press(AtFrame(start), from).Release(AtFrame(start + c.frames), from + c.move);
    // Covers the press and the held frames up to the one before the release; none of them may
    // report a swipe yet.
    for (int i = 0; i < c.frames; ++i) {
      Step(0.25);
      EXPECT_EQ(InputHandler::SwipeDirection(), SwipeDirection::None);
    }
    Step(0.25);
    EXPECT_EQ(InputHandler::SwipeDirection(), c.expected);
    // One frame later the swipe is gone, so a caller that skips the release frame misses it.
    Step(0.25);
    EXPECT_EQ(InputHandler::SwipeDirection(), SwipeDirection::None);
  }
}

TEST_F(InputHandlerTest, NoSwipeWhileGameTimeStands) {
  MakeHandler();
  engine::Time::SetTimeScale(0.0f);
  input().Press(AtFrame(1), {100, 100}).Release(AtFrame(2), {900, 100});
  // The touch moves 800 pixels while no game time passes, so the velocity reads as zero instead of
  // dividing by zero. The release itself is still seen.
  StepFrames(2);
  EXPECT_TRUE(InputHandler::GetMouseButtonUp());
  EXPECT_EQ(InputHandler::DragVelocityPixels(), Vector2(0.0f));
  EXPECT_EQ(InputHandler::SwipeDirection(), SwipeDirection::None);
}

TEST_F(InputHandlerTest, JoystickInPixelsHasADeadZoneAndAFloatingCentre) {
  // The rim lies 250 pixels from the centre: an offset of 125 reads 0.5, and 8 falls into the dead
  // zone though the knob still moves to 508. At 500 a floating centre is pulled to 1000 - 250 =
  // 750, while a fixed one stays and holds the knob at 750.
  struct Case {
    const char* name;
    float offset;
    bool floating;
    Vector2 reading;
    float centreX;
    float knobX;
  } cases[] = {
      {"inside the dead zone", 8, true, {0, 0}, 500, 508},
      {"half way", 125, true, {0.5f, 0}, 500, 625},
      {"beyond the rim drags the centre", 500, true, {1, 0}, 750, 1000},
      {"beyond the rim with a fixed centre", 500, false, {1, 0}, 500, 750},
  };
  MakeHandler();
  handler->distanceType = InputHandler::DistanceType::Pixels;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    handler->isFloatingJoystickCenterPoint = c.floating;
    const int64_t start = engine::Time::FrameCount() + 1;
    input().Press(AtFrame(start), {500, 900}).Move(AtFrame(start + 1), {500 + c.offset, 900});
    input().Release(AtFrame(start + 2), {500 + c.offset, 900});
    // The first step takes the press, which sets the centre, and the second the move, which gives
    // the offset.
    StepFrames(2);
    EXPECT_TRUE(InputHandler::IsActiveJoystick());
    EXPECT_NEAR(InputHandler::GetJoystickInput().x, c.reading.x, 1e-5f);
    EXPECT_NEAR(InputHandler::GetJoystickInput().y, c.reading.y, 1e-5f);
    EXPECT_NEAR(InputHandler::JoystickCenter().x, c.centreX, 1e-3f);
    EXPECT_NEAR(InputHandler::JoystickPosition().x, c.knobX, 1e-3f);
    Step();
    EXPECT_FALSE(InputHandler::IsActiveJoystick());
    EXPECT_EQ(InputHandler::GetJoystickInput(), Vector2(0.0f));
  }
}

TEST_F(InputHandlerTest, AxesAddTheJoystickAndClamp) {
  MakeHandler();
  handler->distanceType = InputHandler::DistanceType::Pixels;
  input().KeyDown(AtFrame(1), engine::KeyCode::RightArrow);
  input().Press(AtFrame(1), {500, 900}).Move(AtFrame(2), {625, 900});
  StepFrames(2);
  EXPECT_FLOAT_EQ(InputHandler::GetJoystickInput().x, 0.5f);
  // The arrow key and the stick's 0.5 point the same way, and their sum is held at 1.
  EXPECT_FLOAT_EQ(InputHandler::GetHorizontal(), 1.0f);
  EXPECT_FLOAT_EQ(InputHandler::GetVertical(), 0.0f);
  EXPECT_EQ(InputHandler::Get3DInput(), engine::Vector3(1.0f, 0.0f, 0.0f));
}

TEST_F(InputHandlerTest, SecondHandlerRemovesItselfAndChangesNothing) {
  InputHandler& first = MakeHandler();
  auto* secondObject = world().CreateObject("Second");
  secondObject->AddComponent<InputHandler>();
  input().Press(AtFrame(1), {10, 10}).Move(AtFrame(2), {20, 10});
  StepFrames(2);
  // Only the extra component goes; the object that carried it stays and can still be asked.
  EXPECT_EQ(secondObject->GetComponent<InputHandler>(), nullptr);
  EXPECT_TRUE(first.isActiveAndEnabled());
  // Stepping the shared touch record twice in a frame could turn this delta into zero, so the full
  // 10 pixels show that the extra handler left it alone.
  EXPECT_EQ(InputHandler::DeltaMousePosition(), Vector2(10.0f, 0.0f));
}

TEST_F(InputHandlerTest, ScreenWithoutDpiFallsBackToTheCustomValue) {
  // A reported density of 0 cannot be used to turn pixels into inches, so 326 takes its place and
  // 326 pixels make one inch.
  engine::Screen::Install(std::make_unique<engine::FixedScreen>(1080, 1920, 0.0f));
  MakeHandler();
  EXPECT_FLOAT_EQ(InputHandler::ScreenDPI(), 326.0f);
  input().Press(AtFrame(1), {0, 0}).Move(AtFrame(2), {326, 0});
  StepFrames(2);
  EXPECT_FLOAT_EQ(InputHandler::DeltaMouseInchesPosition().x, 1.0f);
}

TEST_F(InputHandlerTest, HeldTouchOverTheWorldWithoutAnEventSystem) {
  MakeHandler();
  EXPECT_FALSE(InputHandler::IsPointerOverGameObject());
  input().Press(AtFrame(1), {10, 10});
  Step();
  // The touch alone changes the answer: the query was false before the press and is true while it
  // is held.
  EXPECT_TRUE(InputHandler::IsPointerOverGameObject());
}

}  // namespace

namespace {

class InputHandlerRayTest : public InputHandlerTest {
 protected:
  // The camera hangs 10 units above the ground plane and looks straight down, so a sideways drag
  // on the screen becomes a move along x on the ground.
  void SetUp() override {
    engine::GameObject* cameraObject = world().CreateObject("Camera");
    cameraObject->transform().SetPosition({0, 10, 0});
    cameraObject->transform().SetEulerAngles({90, 0, 0});  // looking down at the ground
    camera = cameraObject->AddComponent<engine::Camera>();
    ground = world().CreateObject("Ground")->AddComponent<engine::PlaneCollider>();
    MakeHandler();
  }
  engine::Camera* camera = nullptr;
  engine::PlaneCollider* ground = nullptr;
};

TEST_F(InputHandlerRayTest, WithoutATouchRaysMissAndClearTheHit) {
  engine::RaycastHit hit;
  // Filled with a value beforehand, as delta is below, to show that a miss clears the output
  // instead of leaving old data for the caller.
  hit.distance = 5.0f;
  EXPECT_FALSE(InputHandler::RaycastWithMousePosition(hit, 100.0f));
  EXPECT_EQ(hit.distance, 0.0f);
  engine::Vector3 delta{1.0f};
  EXPECT_FALSE(InputHandler::DeltaWorldPositionWithRay(delta, hit, 100.0f, engine::Physics::kAllLayers));
  EXPECT_EQ(delta, engine::Vector3(0.0f));
}

TEST_F(InputHandlerRayTest, WorldDeltasFollowTheDragOnTheGround) {
  const Vector2 centre{540, 960};
  input()
      .Press(AtFrame(1), centre)
      .Move(AtFrame(2), centre + Vector2(100, 0))
      .Move(AtFrame(3), centre + Vector2(300, 0));
  input().Release(AtFrame(4), centre + Vector2(300, 0));
  engine::RaycastHit hit;
  engine::Vector3 total{0.0f}, frame{0.0f}, screen{0.0f};
  Step();
  EXPECT_TRUE(InputHandler::DeltaWorldPositionWithRay(total, hit, 100.0f, *ground));
  EXPECT_NEAR(hit.point.x, 0.0f, 1e-4f);
  // In the frame of the press there is no earlier point to measure from, so both of these refuse,
  // while the total above already succeeds.
  EXPECT_FALSE(InputHandler::DeltaWorldPositionWithRayForFrame(frame, hit, 100.0f, *ground));
  EXPECT_FALSE(InputHandler::DeltaScreenPositionWithRay(screen, hit, 100.0f, *ground));
  Step();
  // Frame 2 moves 100 pixels and frame 3 another 200, so the reading taken in frame 3 covers 200
  // of the 300.
  EXPECT_TRUE(InputHandler::DeltaWorldPositionWithRayForFrame(frame, hit, 100.0f, *ground));
  Step();
  EXPECT_TRUE(InputHandler::DeltaScreenPositionWithRay(screen, hit, 100.0f, *ground));
  // The handler's own step already moved the shared last-position record this frame.
  EXPECT_EQ(screen, engine::Vector3(0.0f));
  EXPECT_TRUE(InputHandler::DeltaWorldPositionWithRayForFrame(frame, hit, 100.0f, *ground));
  EXPECT_TRUE(InputHandler::DeltaWorldPositionWithRay(total, hit, 100.0f, *ground));
  EXPECT_GT(frame.x, 0.0f);
  // The drag began above x 0, so the total move equals the x of the current hit.
  EXPECT_NEAR(total.x, hit.point.x, 1e-4f);
  EXPECT_NEAR(total.x, 1.5f * frame.x, 1e-3f);  // 300 pixels dragged, 200 of them in the last frame
  Step();
  EXPECT_TRUE(InputHandler::GetMouseButtonUp());
  // The touch is already ending in the release frame, so no delta is given even though the up
  // query is true.
  EXPECT_FALSE(InputHandler::DeltaScreenPositionWithRay(screen, hit, 100.0f, *ground));
}

}  // namespace

namespace {

TEST_F(InputHandlerRayTest, JoystickOverlayDrawsTwoCirclesOfThirtyTwoSegments) {
  handler->isActiveJoystickVisual = true;
  input().Press(AtFrame(1), {540, 960});
  Step();
  const auto& lines = world().GetSystem<engine::DebugLines>()->lines();
  ASSERT_EQ(lines.size(), 2u * 32u);
  // Seen from the camera: the joystick's circle and the knob's, a fifth of its size, both about
  // the touch point, just beyond the near plane.
  float outer = 0.0f, inner = 1e9f;
  // The end points lie on one of two circles, so the largest and smallest distances from the touch
  // point are the two radii in pixels.
  for (const engine::DebugLine& line : lines) {
    for (engine::Vector3 p : {line.from, line.to}) {
      const engine::Vector3 screen = camera->WorldToScreenPoint(p);
      // Points nearer than the near plane would not be seen, so the circles are drawn 0.1 beyond
      // it.
      EXPECT_NEAR(screen.z, camera->nearClipPlane + 0.1f, 1e-3f);
      const float r = glm::length(Vector2(screen.x, screen.y) - Vector2(540, 960));
      outer = std::max(outer, r);
      inner = std::min(inner, r);
    }
  }
  // Makes sure the small circle has a real size before it is used as a divisor.
  EXPECT_GT(inner, 1.0f);
  EXPECT_NEAR(outer / inner, 5.0f, 0.01f);
  Step();
  // Drawn by hand after the handler's own circles of this frame, so a single stray line would push
  // the count above 64.
  InputHandler::DrawCircleScreenSpace({0, 0, 0}, engine::Vectors::forward, 10.0f, 0);
  EXPECT_EQ(lines.size(), 2u * 32u);  // last frame's went, this frame's came, zero segments draw nothing
}

}  // namespace
