/*
 * Checks the race's timer queue: calls are scheduled with a delay, a kind of time and an optional
 * owner, and run as frames are stepped. Real calls ignore the time scale, scaled ones stand still
 * with it, and a call whose owner is destroyed is dropped.
 */
#include "minigames/redlight/race_clock.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "tests/support/world_test.h"

namespace MiniGames::RedLight::Scripts {
namespace {

class RaceClockTest : public engine::testing::WorldTest {
 protected:
  RaceClockTest() : clock(*RaceClock::Current()) {}
  RaceClock& clock;
};

TEST_F(RaceClockTest, RealCallsRunUnderTimeScaleZeroScaledOnesWait) {
  int real = 0, scaled = 0;
  clock.After(
      0.5f, TimeKind::Real, [&] { ++real; }, nullptr);
  clock.After(
      0.5f, TimeKind::Scaled, [&] { ++scaled; }, nullptr);
  engine::Time::SetTimeScale(0.0f);
  RunSeconds(1);
  EXPECT_EQ(real, 1);
  EXPECT_EQ(scaled, 0);
  engine::Time::SetTimeScale(1.0f);
  // No scaled time passed during the stopped second, so the scaled call still has its full 0.5 s
  // to wait.
  RunSeconds(0.6);
  EXPECT_EQ(scaled, 1);
  EXPECT_EQ(clock.PendingCount(), 0u);
}

TEST_F(RaceClockTest, CallsDieWithTheirOwnerAndHandlesStaySafe) {
  engine::GameObject* owner = world().CreateObject("Owner");
  int fired = 0;
  TimerHandle kept = clock.After(
      0.1f, TimeKind::Real, [&] { ++fired; }, owner);
  TimerHandle done = clock.After(
      0.0f, TimeKind::Real, [&] { ++fired; }, nullptr);
  // The owner goes before its 0.1 s call is due, so only the ownerless call can raise the count to
  // 1.
  engine::Destroy(owner);
  RunSeconds(0.5);
  EXPECT_EQ(fired, 1);
  EXPECT_FALSE(clock.IsPending(kept));
  EXPECT_FALSE(clock.Kill(kept));
  EXPECT_FALSE(clock.Kill(done));  // killing after it fired is harmless
  EXPECT_EQ(clock.PendingCount(), 0u);
}

// Without this rule, a call that schedules itself again with zero delay would keep a single step
// running forever.
TEST_F(RaceClockTest, CallAddedWhileFiringWaitsForTheNextStep) {
  int second = 0;
  clock.After(
      0.0f, TimeKind::Real,
      [&] {
        clock.After(
            0.0f, TimeKind::Real, [&] { ++second; }, nullptr);
      },
      nullptr);
  Step();
  EXPECT_EQ(second, 0);
  Step();
  EXPECT_EQ(second, 1);
}

}  // namespace
}  // namespace MiniGames::RedLight::Scripts
