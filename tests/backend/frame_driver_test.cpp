/*
 * Runs FrameDriver against a backend with a scripted clock and checks how many frames it runs,
 * what time the world's clock sees and how long the driver sleeps. Present moves the clock by the
 * cost of a frame, while Sleep and WaitEvents move it by the time they are asked for, so results
 * are exact and nothing really waits. The options are given in the order fixed delta, paced, frame
 * limit, second limit. A zero delta means measured time, and a zero limit means no limit.
 */
#include "engine/backend/frame_driver.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/backend/null/null_backend.h"
#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "tests/support/world_test.h"

namespace engine {
namespace {

// A headless backend whose clock moves only when the driver sleeps or a test says so, and
// which is paused for a chosen range of polls.
class ScriptedBackend : public NullBackend {
 public:
  bool PollEvents() override {
    ++polls;
    // Polls count from 1, so quitAtPoll = 4 lets three polls succeed. The default -1 never
    // matches.
    return polls != quitAtPoll;
  }
  // The range is half open and counted in polls, so a paused driver leaves it only by polling on.
  // The defaults of -1 never pause.
  bool IsPaused() const override { return polls >= pauseFrom && polls < pauseUntil; }
  double Now() const override { return now; }
  void Sleep(double seconds) override {
    // Only Sleep is recorded; time passed in WaitEvents moves the clock but leaves this list
    // alone, so pacing can be told from waiting out a pause.
    slept.push_back(seconds);
    now += seconds;
  }
  void WaitEvents(double timeout) override { now += timeout; }
  void Present() override { now += frameCost; }
  bool PresentWaitsForDisplay() const override { return waitsForDisplay; }

  int polls = 0, quitAtPoll = -1, pauseFrom = -1, pauseUntil = -1;
  bool waitsForDisplay = false;
  double now = 100.0, frameCost = 0.0;
  std::vector<double> slept;
};

class PauseProbe : public Behaviour {
 public:
  void OnApplicationPause(bool paused) override { calls.push_back(paused); }
  std::vector<bool> calls;
};

class FrameDriverTest : public testing::WorldTest {
 protected:
  ScriptedBackend backend;
};

TEST_F(FrameDriverTest, FixedDeltaStopsAtFrameOrSecondLimit) {
  struct Case {
    const char* name;
    int64_t maxFrames;
    double maxSeconds;
    int64_t expectedFrames;
  };
  // 0.5 s at 1/60 s a frame is 30 frames; in the last case 10 frames come first.
  const Case cases[] = {{"frames", 7, 0.0, 7}, {"seconds", 0, 0.5, 30}, {"first limit wins", 10, 0.5, 10}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case needs its own world, because the time checked below would otherwise include the
    // earlier cases.
    testing::WorldHarness fresh;
    FrameDriver driver(fresh.world(), backend, {1.0 / 60.0, false, c.maxFrames, c.maxSeconds});
    EXPECT_EQ(driver.Run(), c.expectedFrames);
    EXPECT_NEAR(fresh.world().clock().unscaledTime(), c.expectedFrames / 60.0, 1e-9);
    EXPECT_TRUE(backend.slept.empty()) << "unpaced runs never sleep";
  }
}

TEST_F(FrameDriverTest, MeasuredDeltasFollowThePlatformClock) {
  backend.frameCost = 0.025;
  FrameDriver driver(world(), backend, {0.0, false, 4, 0.0});
  EXPECT_EQ(driver.Run(), 4);
  // The first frame has no previous one to measure from.
  EXPECT_NEAR(world().clock().unscaledTime(), 3 * 0.025, 1e-9);
}

TEST_F(FrameDriverTest, TargetFrameRatePacesFastFrames) {
  backend.frameCost = 0.004;
  FrameDriver driver(world(), backend, {0.0, true, 3, 0.0});
  harness.application().SetTargetFrameRate(50);
  driver.Run();
  ASSERT_EQ(backend.slept.size(), 2u);
  // 50 frames a second give a period of 0.02 s; Present used 0.004 and the driver holds back
  // 0.001, so it sleeps 0.015. The scripted clock gains nothing after that, hence a delta of 0.004
  // + 0.015 = 0.019 s. Three frames have two gaps, so two sleeps.
  EXPECT_NEAR(backend.slept[0], 0.02 - 0.004 - 0.001, 1e-9);
  EXPECT_NEAR(world().clock().unscaledDeltaTime(), 0.019, 1e-6);
}

TEST_F(FrameDriverTest, WithoutATargetRateOnlyADisplayThatWaitsPacesTheFrames) {
  struct Case {
    const char* name;
    bool waitsForDisplay;
    int targetRate;
    double period;  // 0: no sleep at all
  };
  const Case cases[] = {{"offscreen window, no rate: 60 a second", false, -1, 1.0 / 60.0},
                        {"vsync, no rate: the display paces", true, -1, 0.0},
                        {"vsync below a set rate: the rate paces", true, 30, 1.0 / 30.0},
                        {"offscreen, set rate", false, 20, 1.0 / 20.0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new backend for each case, since the list of sleeps is never cleared. The application is
    // shared, so the target rate is set again every time.
    ScriptedBackend scripted;
    scripted.frameCost = 0.004;
    scripted.waitsForDisplay = c.waitsForDisplay;
    harness.application().SetTargetFrameRate(c.targetRate);
    FrameDriver driver(world(), scripted, {0.0, true, 4, 0.0});
    EXPECT_EQ(driver.Run(), 4);
    if (c.period == 0.0) {
      EXPECT_TRUE(scripted.slept.empty());
      continue;
    }
    ASSERT_EQ(scripted.slept.size(), 3u);
    for (double s : scripted.slept) EXPECT_NEAR(s, c.period - 0.004 - 0.001, 1e-9);
  }
}

TEST_F(FrameDriverTest, PauseStopsFramesAndNotifiesTheApplication) {
  auto* probe = world().CreateObject("probe")->AddComponent<PauseProbe>();
  std::vector<bool> raised;
  harness.application().PauseChanged.Add([&](bool paused) { raised.push_back(paused); });
  // Polls 3, 4 and 5 report a pause and poll 6 ends it: two frames run before and three after.
  // Paused polls do not count towards the limit of 5 frames.
  backend.pauseFrom = 3;
  backend.pauseUntil = 6;
  FrameDriver driver(world(), backend, {0.0, false, 5, 0.0});
  backend.frameCost = 0.01;
  EXPECT_EQ(driver.Run(), 5);
  // One pause and one resume, however many polls the pause lasts, both for the component and for
  // the application's event.
  EXPECT_EQ(probe->calls, (std::vector<bool>{true, false}));
  EXPECT_EQ(raised, (std::vector<bool>{true, false}));
  // The paused stretch (three 0.1 s waits) does not become a frame delta.
  EXPECT_LT(world().clock().unscaledTime(), 0.1);
}

TEST_F(FrameDriverTest, OfflineFramesStepTheVideoClockWithoutPacingOrPausing) {
  auto* probe = world().CreateObject("probe")->AddComponent<PauseProbe>();
  harness.application().SetTargetFrameRate(30);
  // Nearly the whole run falls in this range, so a driver that heeded it would notify the probe.
  backend.pauseFrom = 2;
  backend.pauseUntil = 100;
  backend.frameCost = 0.5;  // a slow machine: half a second per frame
  FrameDriverOptions options;
  options.fixedDelta = 1.0 / 30.0;
  options.paced = true;  // offline wins over pacing
  options.maxFrames = 90;
  options.offline = true;
  FrameDriver driver(world(), backend, options);
  EXPECT_EQ(driver.Run(), 90);
  EXPECT_TRUE(backend.slept.empty());
  EXPECT_TRUE(probe->calls.empty()) << "a window losing focus does not pause a recording";
  // 90 frames at 1/30 s are 3 s of game time, while the scripted clock moves on by 90 * 0.5 = 45
  // s.
  EXPECT_NEAR(world().clock().unscaledTime(), 3.0, 1e-4) << "game time follows the video, not the machine";
}

TEST_F(FrameDriverTest, QuitEndsTheRun) {
  backend.quitAtPoll = 4;
  FrameDriver driver(world(), backend, {1.0 / 60.0, false, 0, 0.0});
  // The fourth poll fails before its frame runs, so three frames count. Both limits are zero,
  // which leaves quitting as the only end.
  EXPECT_EQ(driver.Run(), 3);
  EXPECT_TRUE(driver.QuitRequested());
}

}  // namespace
}  // namespace engine
