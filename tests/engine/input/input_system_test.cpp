/*
 * Feeds raw mouse, touch and key events into InputSystem and checks what game code then sees
 * through Input. Events wait until Step() runs a frame, so tests feed, step and only then assert.
 * A touch or key shows one change of state per frame, so a press and release fed together are
 * spread over two frames. The last test feeds the same system from a script keyed by frame number
 * and time.
 */
#include "engine/input/input_system.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "engine/input/input.h"
#include "tests/support/world_test.h"

namespace engine {
namespace {

class InputSystemTest : public testing::WorldTest {
 protected:
  InputSystem& in() { return *world().GetSystem<InputSystem>(); }
  // An empty result means that no touch has id 0, which keeps "no touch" apart from every real
  // phase.
  std::optional<TouchPhase> Phase0() {
    const Touch* t = in().FindTouch(0);
    return t ? std::optional(t->phase) : std::nullopt;
  }
};

// The desktop window reports only raw mouse events; touch 0 must follow the left button.
TEST_F(InputSystemTest, MouseActsAsFirstTouch) {
  in().SetMouseAsTouch(true);
  // The rows run in sequence on one input system and build on each other: "press" takes its
  // position from the move fed in "idle". Position and delta are ignored in rows without a phase.
  struct Frame {
    const char* name;
    std::function<void(InputSystem&)> feed;
    std::optional<TouchPhase> phase;
    Vector2 position, delta;
  };
  // The delta is the movement since the previous frame: from {10, 10} to {30, 5} gives {20, -5},
  // and the next row is back to zero because nothing moved. The right button must not disturb the
  // touch, and Ended lasts one frame.
  const Frame frames[] = {
      {"idle",
       [](InputSystem& i) {
         i.MouseMove({10, 10});
       },
       std::nullopt,
       {},
       {}},
      {"press", [](InputSystem& i) { i.MouseButtonDown(0); }, TouchPhase::Began, {10, 10}, {0, 0}},
      {"held still", [](InputSystem&) {}, TouchPhase::Stationary, {10, 10}, {0, 0}},
      {"moved",
       [](InputSystem& i) {
         i.MouseMove({30, 5});
       },
       TouchPhase::Moved,
       {30, 5},
       {20, -5}},
      {"right button", [](InputSystem& i) { i.MouseButtonDown(1); }, TouchPhase::Stationary, {30, 5}, {0, 0}},
      {"release", [](InputSystem& i) { i.MouseButtonUp(0); }, TouchPhase::Ended, {30, 5}, {0, 0}},
      {"gone",
       [](InputSystem& i) {
         i.MouseMove({50, 50});
       },
       std::nullopt,
       {},
       {}},
  };
  for (const Frame& f : frames) {
    SCOPED_TRACE(f.name);
    f.feed(in());
    Step();
    ASSERT_EQ(Phase0(), f.phase);
    if (!f.phase) {
      EXPECT_EQ(Input::touchCount(), 0);
      continue;
    }
    EXPECT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).position, f.position);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, f.delta);
  }
}

TEST_F(InputSystemTest, MouseIsNoTouchUnlessMapped) {
  in().MouseMove({4, 5});
  in().MouseButtonDown(0);
  Step();
  EXPECT_EQ(Input::touchCount(), 0);
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_TRUE(Input::GetMouseButton(0));
  EXPECT_EQ(Input::mousePosition(), Vector3(4, 5, 0));
  // A frame without new events clears the "went down" flag, while the held state lasts until a
  // release.
  Step();
  EXPECT_FALSE(Input::GetMouseButtonDown(0));
  EXPECT_TRUE(Input::GetMouseButton(0));
}

// A tap shorter than a frame still shows as a press and then a release.
TEST_F(InputSystemTest, PressAndReleaseInOneFrameSpanTwoFrames) {
  in().TouchDown(3, {1, 2});
  in().TouchMove(3, {5, 2});
  in().TouchUp(3, {9, 2});
  in().KeyDown(KeyCode::Space);
  in().KeyUp(KeyCode::Space);
  Step();
  ASSERT_EQ(in().touchCount(), 1);
  EXPECT_EQ(in().touches()[0].phase, TouchPhase::Began);
  // The move fed before the release is merged into the first frame, so the touch begins at {5, 2}
  // and not at {1, 2}. The release waits for the next frame, where the delta is 9 - 5 = 4.
  EXPECT_EQ(in().touches()[0].position, Vector2(5, 2));
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
  // The key's release is held back in the same way, so down and up are never both reported for
  // this frame.
  EXPECT_FALSE(Input::GetKeyUp(KeyCode::Space));
  Step();
  ASSERT_EQ(in().touchCount(), 1);
  EXPECT_EQ(in().touches()[0].phase, TouchPhase::Ended);
  EXPECT_EQ(in().touches()[0].position, Vector2(9, 2));
  EXPECT_EQ(in().touches()[0].deltaPosition, Vector2(4, 0));
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::Space));
  EXPECT_FALSE(Input::GetKey(KeyCode::Space));
  Step();
  EXPECT_EQ(in().touchCount(), 0);
}

// Touches are listed by arrival, not by id: 7 stays ahead of 2. A cancelled touch remains for one
// frame so that its end can be seen, and then 2 moves up to index 0.
TEST_F(InputSystemTest, TouchesKeepTheirOrderAndIds) {
  in().TouchDown(7, {1, 1});
  Step();
  in().TouchDown(2, {2, 2});
  in().TouchCancel(7);
  Step();
  ASSERT_EQ(Input::touchCount(), 2);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 7);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
  EXPECT_EQ(Input::GetTouch(1).fingerId, 2);
  EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Began);
  Step();
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 2);
  // A bad index gives a placeholder with fingerId -1 and logs the mistake.
  EXPECT_EQ(Input::GetTouch(5).fingerId, -1);
  EXPECT_TRUE(log().ContainsSubstring("Input::GetTouch(): index 5 out of range"));
}

TEST_F(InputSystemTest, RawAxesFromArrowsAndLetters) {
  // Arrows and letters feed the same axis with +1 or -1, so opposite directions cancel even across
  // the two key sets, as with the left arrow and D.
  struct Case {
    const char* name;
    std::vector<KeyCode> held;
    float horizontal, vertical;
  };
  const Case cases[] = {
      {"none", {}, 0, 0},
      {"right arrow", {KeyCode::RightArrow}, 1, 0},
      {"A", {KeyCode::A}, -1, 0},
      {"left and D cancel", {KeyCode::LeftArrow, KeyCode::D}, 0, 0},
      {"W and down arrow cancel", {KeyCode::W, KeyCode::DownArrow}, 0, 0},
      {"S and right", {KeyCode::S, KeyCode::RightArrow}, 1, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (KeyCode k : c.held) in().KeyDown(k);
    Step();
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), c.horizontal);
    EXPECT_EQ(Input::GetAxisRaw("Vertical"), c.vertical);
    // Releases the keys and runs a frame, so the next case starts with nothing held.
    for (KeyCode k : c.held) in().KeyUp(k);
    Step();
  }
  // Asked twice on purpose: both calls give 0, but the unknown axis is logged only once.
  EXPECT_EQ(Input::GetAxisRaw("Jump"), 0.0f);
  EXPECT_EQ(Input::GetAxisRaw("Jump"), 0.0f);
  EXPECT_EQ(log().Count(LogType::Error), 1u);
}

TEST_F(InputSystemTest, ScriptFeedsAtFramesAndTimes) {
  input()
      .Press(testing::AtFrame(2), {100, 200})
      .Move(testing::AtTime(0.05), {110, 200})
      .Release(testing::AtFrame(5), {120, 200});
  // Frames count from 1, so seen[0] is frame 1: the press at frame 2 lands in seen[1] and the
  // release at frame 5 in seen[4]. Frame 4 has no event and reads Stationary.
  std::vector<std::optional<TouchPhase>> seen;
  for (int i = 0; i < 6; ++i) {
    Step(1.0 / 60.0);
    seen.push_back(Phase0());
  }
  using P = TouchPhase;
  // Frame 3 is at 0.05 s: the move shows there.
  const std::vector<std::optional<TouchPhase>> expected{std::nullopt,  P::Began, P::Moved,
                                                        P::Stationary, P::Ended, std::nullopt};
  EXPECT_EQ(seen, expected);
  EXPECT_TRUE(input().finished());
}

}  // namespace
}  // namespace engine
