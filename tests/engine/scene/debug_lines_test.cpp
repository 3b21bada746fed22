/*
 * Checks how long debug lines and texts stay available for drawing, and what happens at their
 * limits. Static DebugDraw calls add entries to the DebugLines system of the current world, and
 * probe systems added to that world record what is there each time a frame renders. What counts is
 * whether an entry was added before or after rendering: one added after has missed its frame and
 * has to survive until the next.
 */
#include "engine/scene/debug_lines.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "tests/support/world_test.h"

namespace engine {
namespace {

// Counts the lines there are to draw when each frame renders.
struct RenderProbe : WorldSystem {
  // Needs a world that already has its DebugLines system, as the pointer is dereferenced
  // unchecked; the reference is then kept for the probe's life.
  explicit RenderProbe(World& world) : lines(*world.GetSystem<DebugLines>()) {}
  void Render() override { seen.push_back(lines.lines().size()); }
  DebugLines& lines;
  std::vector<size_t> seen;  // per frame, from frame 1
};

// Draws a line in one frame, from Update or from the GUI pass (after rendering).
struct Drawer : Behaviour {
  int64_t frame = 1;
  float duration = 0.0f;
  bool fromGui = false;

 protected:
  void Update() override {
    if (!fromGui) Draw();
  }
  void OnGUI() override {
    if (fromGui) Draw();
  }

 private:
  void Draw() {
    // Compares with the frame counter so that the line is added once, although Update and OnGUI
    // run in every frame.
    if (Time::FrameCount() == frame) DebugDraw::Line(Vectors::zero, Vectors::up, Colors::red, duration);
  }
};

class DebugLinesTest : public testing::WorldTest {
 protected:
  // Initialised after the WorldTest base is built, so world() is already usable here.
  RenderProbe& probe = world().AddSystem<RenderProbe>(world());
};

// A frame lasts 0.125 s. A line of 0.25 s drawn in frame 1 ends exactly at frame 3's time and is
// still shown there, hence three renders from Update. From the GUI pass it misses render 1 and
// gets two, since its time runs from the call. A line without duration is shown once in both
// cases.
TEST_F(DebugLinesTest, ALineShowsFromTheNextRenderForItsDurationOfGameTime) {
  struct Case {
    const char* name;
    bool fromGui;
    float duration;
    // Exact frame times matter because a line may end at precisely the time of a frame, where
    // rounding could add or lose a render.
    std::vector<size_t> seen;  // frames 1-6 at 8 frames per second (exact in binary)
  };
  const Case cases[] = {
      {"one frame from Update", false, 0.0f, {1, 0, 0, 0, 0, 0}},
      {"negative counts as one frame", false, -3.0f, {1, 0, 0, 0, 0, 0}},
      {"one frame from the GUI pass", true, 0.0f, {0, 1, 0, 0, 0, 0}},
      {"a quarter second from Update", false, 0.25f, {1, 1, 1, 0, 0, 0}},
      {"a quarter second from the GUI pass", true, 0.25f, {0, 1, 1, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new world per case starts the frame count and the line list afresh.
    testing::WorldHarness harness;
    auto& p = harness.world().AddSystem<RenderProbe>(harness.world());
    auto* drawer = harness.world().CreateObject("drawer")->AddComponent<Drawer>();
    drawer->fromGui = c.fromGui;
    drawer->duration = c.duration;
    harness.StepFrames(6, 8.0);
    EXPECT_EQ(p.seen, c.seen);
  }
}

TEST_F(DebugLinesTest, LinesStandStillAtTimeScaleZeroButOneFrameLinesStillGo) {
  DebugDraw::Line(Vectors::zero, Vectors::one, Colors::white, 0.5f);
  DebugDraw::Line(Vectors::zero, Vectors::one);
  Time::SetTimeScale(0.0f);
  // Game time does not advance over these 30 frames, so the half-second line stays, while the line
  // without duration goes after its first render.
  StepFrames(30);
  EXPECT_EQ(probe.seen.front(), 2u);
  EXPECT_EQ(probe.seen.back(), 1u);
  Time::SetTimeScale(1.0f);
  // Slightly more than the line's 0.5 s, now that game time runs again.
  RunSeconds(0.6);
  EXPECT_EQ(probe.seen.back(), 0u);
}

TEST_F(DebugLinesTest, GizmoLinesTakeTheGizmoColourOfTheirWorldAndLastOneFrame) {
  EXPECT_EQ(DebugDraw::GizmoColor(), Colors::white);
  DebugDraw::SetGizmoColor(Colors::green);
  DebugDraw::GizmoLine(Vectors::zero, Vectors::right);
  DebugDraw::Line(Vectors::zero, Vectors::up, Colors::red, 10.0f);
  // A reference to the live list, so it can be read again after the step without another lookup.
  const auto& lines = world().GetSystem<DebugLines>()->lines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].color, Colors::green);
  EXPECT_EQ(lines[0].to, Vectors::right);
  EXPECT_EQ(lines[1].color, Colors::red);
  Step();
  EXPECT_EQ(probe.seen, (std::vector<size_t>{2}));
  // The gizmo line is gone after its frame; the red one has 10 s to run.
  EXPECT_EQ(lines.size(), 1u);
  // A new harness brings its own world, whose gizmo colour starts at white whatever was set in the
  // first.
  testing::WorldHarness other;
  EXPECT_EQ(DebugDraw::GizmoColor(), Colors::white);
}

TEST_F(DebugLinesTest, LinesBeyondTheCapAreDroppedWithOneWarning) {
  // A long duration keeps the list full over the step, so the line added afterwards meets the cap
  // in a later frame and must not cause a second warning.
  for (size_t i = 0; i < DebugLines::kMaxLines + 10; ++i)
    DebugDraw::Line(Vectors::zero, Vectors::up, Colors::white, 60.0f);
  Step();
  DebugDraw::Line(Vectors::zero, Vectors::up);
  EXPECT_EQ(world().GetSystem<DebugLines>()->lines().size(), DebugLines::kMaxLines);
  EXPECT_EQ(log().Count(LogType::Warning), 1u);
}

// A text drawn in the GUI pass (after rendering) waits for the next frame; one drawn before it
// goes at the end of its frame, and the bytes of the one kept stay its own.
struct GuiLabel : Behaviour {
 protected:
  void Update() override {
    if (Time::FrameCount() == 1) DebugDraw::GizmoText(Vectors::zero, "from update", Colors::red, 20);
  }
  void OnGUI() override {
    if (Time::FrameCount() == 1) DebugDraw::GizmoText(Vectors::up, "from the gui", Colors::green, 20);
  }
};

TEST_F(DebugLinesTest, ATextLastsOneFrameFromTheNextRenderAndKeepsItsCharacters) {
  world().CreateObject("label")->AddComponent<GuiLabel>();
  const DebugLines& debug = *world().GetSystem<DebugLines>();
  struct TextProbe : WorldSystem {
    explicit TextProbe(const DebugLines& d) : debug(d) {}
    void Render() override {
      std::string frame;
      // Copies the characters into a string of its own, because the texts are dropped between
      // frames while the record is compared at the end.
      for (const DebugText& t : debug.texts()) frame += std::string(debug.Text(t)) + ";";
      seen.push_back(frame);
    }
    const DebugLines& debug;
    std::vector<std::string> seen;
  };
  auto& texts = world().AddSystem<TextProbe>(debug);
  StepFrames(3);
  // When the first text is dropped, the second has to keep its own characters and not show those
  // of the first.
  EXPECT_EQ(texts.seen, (std::vector<std::string>{"from update;", "from the gui;", ""}));
}

TEST_F(DebugLinesTest, TextsAreCutAtAWholeCharacterCappedInSizeAndInNumber) {
  DebugLines& debug = *world().GetSystem<DebugLines>();
  struct Case {
    const char* name;
    std::string text;
    int size;
    size_t keptBytes;  // 0: not kept
    int keptSize;
  };
  const std::string e = "\xC3\xA9";  // a two-byte character
  const Case cases[] = {
      {"short", "abc", 12, 3, 12},
      {"empty", "", 12, 0, 0},
      {"size zero", "abc", 0, 0, 0},
      {"negative size", "abc", -4, 0, 0},
      {"size over the cap", "abc", 1000, 3, DebugLines::kMaxTextSize},
      {"long, cut on a boundary", std::string(DebugLines::kMaxTextBytes + 9, 'x'), 12,
       DebugLines::kMaxTextBytes, 12},
      {"long, a character across the cut",
       "x" +
           [&] {
             // The leading "x" puts each two-byte character at an odd offset, so with an even cap
             // the cut falls inside one. With a cap of 8, for example, "x" and four characters
             // make 9 bytes, and 7 are kept.
             std::string s;
             while (s.size() < DebugLines::kMaxTextBytes) s += e;
             return s;
           }(),
       12, DebugLines::kMaxTextBytes - 1, 12},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Drops the text left by the previous case, so that texts()[0] below belongs to this one.
    debug.Commit();
    ASSERT_TRUE(debug.texts().empty());
    debug.AddText(Vectors::zero, c.text, Colors::white, c.size);
    if (c.keptBytes == 0) {
      EXPECT_TRUE(debug.texts().empty());
      // Nothing was kept, so there is no first text to look at.
      continue;
    }
    ASSERT_EQ(debug.texts().size(), 1u);
    const std::string_view kept = debug.Text(debug.texts()[0]);
    EXPECT_EQ(kept.size(), c.keptBytes);
    EXPECT_EQ(kept, std::string_view(c.text).substr(0, c.keptBytes));
    EXPECT_EQ(debug.texts()[0].size, c.keptSize);
  }
  // The last case leaves one text behind, so six of these find the list full, and together they
  // may log one warning.
  for (size_t i = 0; i < DebugLines::kMaxTexts + 5; ++i) debug.AddText(Vectors::zero, "t", Colors::white, 10);
  EXPECT_EQ(debug.texts().size(), DebugLines::kMaxTexts);
  EXPECT_EQ(log().Count(LogType::Warning), 1u);
}

}  // namespace
}  // namespace engine
