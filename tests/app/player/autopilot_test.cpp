/*
 * Drives an Autopilot frame by frame against a scripted view and checks the touches it sends. Each
 * test sets the screen, the light, the buttons or an open ad in FakeView, steps time with Run,
 * then looks at what Recorder logged or whether the finger is down. The fixture's clock keeps
 * rising over all the pilots of a test, so time does not jump back between cases.
 */
#include "app/player/autopilot.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/core/random.h"

namespace app {
namespace {

using Screen = AutopilotView::Screen;

class FakeView : public AutopilotView {
 public:
  Screen screen() const override { return current; }
  bool SafeToRun() const override { return safe; }
  std::optional<engine::Vector2> ObjectCentre(std::string_view name) const override {
    const auto it = buttons.find(std::string(name));
    if (it == buttons.end()) return std::nullopt;
    return it->second;
  }
  engine::Vector2 ScreenCentre() const override { return {540, 960}; }
  std::optional<engine::Vector2> OpenAdClose() const override { return adClose; }

  std::optional<engine::Vector2> adClose;
  Screen current = Screen::Other;
  bool safe = false;
  std::map<std::string, engine::Vector2> buttons{
      {"StartButton", {540, 300}}, {"DoneButton", {540, 200}}, {"RetryButton", {540, 100}}};
};

class Recorder : public TouchOutput {
 public:
  void Press(engine::Vector2 p) override { log.push_back("press " + Where(p)); }
  void Move(engine::Vector2 p) override { log.push_back("move " + Where(p)); }
  void Release(engine::Vector2 p) override { log.push_back("release " + Where(p)); }
  static std::string Where(engine::Vector2 p) {
    return std::to_string(int(p.x)) + "," + std::to_string(int(p.y));
  }
  // Empties the log as it returns it, so each check sees only the touches since the one before.
  std::vector<std::string> Take() { return std::exchange(log, {}); }
  std::vector<std::string> log;
};

class AutopilotTest : public ::testing::Test {
 protected:
  // Steps frames of 1/60 s from the current time for the given seconds.
  void Run(Autopilot& pilot, double seconds) {
    // The 0.5 rounds to the nearest frame: 0.05 s is 3 frames and 0.95 s is 57. Without it a
    // product just under a whole number would lose a frame.
    for (int i = 0; i < int(seconds * 60 + 0.5); ++i) pilot.Step(now += 1.0 / 60);
  }
  FakeView view;
  Recorder touches;
  double now = 0;
};

TEST_F(AutopilotTest, TapsStartThenRunsOnGreenAndStopsWhenTheDollTurns) {
  Autopilot pilot(view, touches);
  view.current = Screen::Menu;
  Run(pilot, 0.05);
  EXPECT_EQ(touches.Take(), (std::vector<std::string>{"press 540,300", "release 540,300"}));

  view.current = Screen::Race;
  Run(pilot, 1);
  EXPECT_TRUE(touches.Take().empty()) << "the first light is red";
  view.safe = true;
  // Two seconds of green are 120 steps but one press: the finger stays down, and a press on each
  // frame would fail here.
  Run(pilot, 2);
  EXPECT_EQ(touches.Take(), (std::vector<std::string>{"press 540,960"}));
  EXPECT_TRUE(pilot.holding());
  view.safe = false;
  Run(pilot, 2);
  EXPECT_EQ(touches.Take(), (std::vector<std::string>{"release 540,960"}));
  view.safe = true;
  Run(pilot, 0.1);
  EXPECT_EQ(touches.Take(), (std::vector<std::string>{"press 540,960"}));
  // The race ends while running: the finger lifts.
  view.current = Screen::Won;
  Run(pilot, 0.1);
  EXPECT_EQ(touches.Take(), (std::vector<std::string>{"release 540,960"}));
}

TEST_F(AutopilotTest, ResultScreensArePressedAfterOneSecond) {
  struct Case {
    const char* name;
    Screen screen;
    const char* press;
    const char* release;
  };
  for (const Case c : {Case{"won", Screen::Won, "press 540,200", "release 540,200"},
                       Case{"lost", Screen::Lost, "press 540,100", "release 540,100"}}) {
    SCOPED_TRACE(c.name);
    Autopilot pilot(view, touches);
    view.current = c.screen;
    // 57 frames end just short of the second, and the 6 after them end at 1.05 s, so the tap must
    // come in between.
    Run(pilot, 0.95);
    EXPECT_TRUE(touches.Take().empty());
    Run(pilot, 0.1);
    EXPECT_EQ(touches.Take(), (std::vector<std::string>{c.press, c.release}));
    // Still on the screen (the press changed nothing yet): no second press before the retry delay.
    Run(pilot, 1.5);
    EXPECT_TRUE(touches.Take().empty());
    // The second tap must therefore come between 2.55 s and 3.15 s after the screen appeared.
    Run(pilot, 0.6);
    EXPECT_EQ(touches.Take().size(), 2u) << "tried again";
    view.current = Screen::Other;
    Run(pilot, 0.1);
  }
}

TEST_F(AutopilotTest, AnAdHoldingTheGameIsClosedBeforeTheScreenUnderIt) {
  Autopilot pilot(view, touches);
  view.current = Screen::Menu;
  view.adClose = engine::Vector2{540, 700};
  Run(pilot, 0.05);
  EXPECT_EQ(touches.Take(), (std::vector<std::string>{"press 540,700", "release 540,700"}));
  view.adClose.reset();
  // The start tap gets 2.1 s here, against 0.05 s in the first test, since it follows another tap
  // and may have to wait.
  Run(pilot, 2.1);
  EXPECT_EQ(touches.Take(), (std::vector<std::string>{"press 540,300", "release 540,300"}));
}

TEST_F(AutopilotTest, MissingButtonIsNotPressed) {
  view.buttons.clear();
  Autopilot pilot(view, touches);
  view.current = Screen::Menu;
  // With the map empty ObjectCentre gives nullopt, and for the whole 3 s the pilot must send
  // nothing, not even a tap at some default point.
  Run(pilot, 3);
  EXPECT_TRUE(touches.Take().empty());
}

TEST_F(AutopilotTest, SkillSetsHowOftenItStopsInTime) {
  struct Case {
    const char* name;
    double skill;
    double minStops, maxStops;  // share of turns it stops for
  };
  const Case cases[] = {{"perfect", 1.0, 1.0, 1.0}, {"hopeless", 0.0, 0.0, 0.0}, {"even", 0.5, 0.4, 0.6}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Seeded again for each case, so the draws repeat from run to run. With 400 turns at skill 0.5
    // about 200 stops are expected, with a standard deviation of 10; the band of 160 to 240 is
    // four of those each way.
    engine::Random::InitState(11);
    Autopilot pilot(view, touches, c.skill);
    view.current = Screen::Race;
    int stops = 0;
    const int turns = 400;
    for (int turn = 0; turn < turns; ++turn) {
      view.safe = true;
      Run(pilot, 0.05);
      touches.Take();
      view.safe = false;
      Run(pilot, 0.05);
      stops += !pilot.holding();
      touches.Take();
    }
    EXPECT_GE(stops, c.minStops * turns);
    EXPECT_LE(stops, c.maxStops * turns);
    view.current = Screen::Other;
    Run(pilot, 0.05);
  }
}

// Counts the frames of red light after which the finger is still down: 0.25 s at 60 frames a
// second is 15. The second turn shows that the delay starts afresh with each warning.
TEST_F(AutopilotTest, ReactionTimeDelaysLettingGoAfterTheWarning) {
  struct Case {
    const char* name;
    double reaction;
    int framesHeld;  // frames of the warning the finger stays down (frames of 1/60 s)
  };
  const Case cases[] = {{"perfect", 0.0, 0}, {"a person", 0.25, 15}, {"too late", 0.6, 36}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Autopilot pilot(view, touches, 1.0, c.reaction);
    view.current = Screen::Race;
    for (int turn = 0; turn < 2; ++turn) {
      view.safe = true;
      Run(pilot, 0.5);
      ASSERT_TRUE(pilot.holding());
      view.safe = false;
      int held = 0;
      for (int frame = 0; frame < 60; ++frame) {
        pilot.Step(now += 1.0 / 60);
        held += pilot.holding();
      }
      // One frame's slack either way: the warning's start and the frame grid need not line up.
      EXPECT_NEAR(held, c.framesHeld, 1) << "turn " << turn;
      EXPECT_FALSE(pilot.holding()) << "let go within a second";
    }
    // Ends the race while this pilot still exists, then drops what it logged, as view and touches
    // carry over to the next case.
    view.current = Screen::Other;
    Run(pilot, 0.05);
    touches.Take();
  }
}

TEST_F(AutopilotTest, AMissedWarningIsHeldThroughWhateverTheReaction) {
  engine::Random::InitState(5);
  Autopilot pilot(view, touches, 0.0, 0.25);
  view.current = Screen::Race;
  view.safe = true;
  Run(pilot, 0.5);
  view.safe = false;
  // Three seconds are twelve times the reaction time, so a release that was only late would have
  // shown.
  Run(pilot, 3);
  EXPECT_TRUE(pilot.holding()) << "skill 0 notices no warning";
}

}  // namespace
}  // namespace app
