// The race benchmark's reference is only a fair baseline while it plays the engine's race: the
// same draws from the generator frame by frame, the same finishes and eliminations.
#include "bench/race_reference.h"

#include <gtest/gtest.h>

#include <ostream>

#include "bench/engine_race.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/scene/animator.h"
#include "minigames/redlight/die_controller.h"
#include "minigames/redlight/red_light_bot.h"
#include "minigames/redlight/red_light_level_controller.h"
#include "tests/support/source_tree.h"

namespace bench {
// GoogleTest finds this by argument-dependent lookup, so it has to sit in RaceEvent's own
// namespace; a failed comparison of event lists then prints entries like "shot 3 in frame 120".
void PrintTo(const RaceEvent& e, std::ostream* os) {
  *os << (e.kind == RaceEvent::Kind::Finished ? "bot " : "shot ") << e.bot << " in frame " << e.frame;
}
}  // namespace bench

namespace {

using bench::EngineRace;
using bench::RaceSetup;
using bench::ReferenceRace;
using engine::Random;
using MiniGames::RedLight::Scripts::DieController;
using MiniGames::RedLight::Scripts::RedLightBot;
using MiniGames::RedLight::Scripts::RedLightRunner;

// Where the runner is, what its animator holds and plays, and what became of it.
void ExpectSameRunner(const RedLightRunner* runner, const ReferenceRace::RunnerView& want, int32_t i,
                      int64_t frame) {
  // The helper's checks don't name the runner or frame, so the trace adds both to any failure
  // below.
  SCOPED_TRACE(::testing::Message() << "runner " << i << " in frame " << frame);
  ASSERT_NE(runner, nullptr);
  // Positions and blends are compared exactly, without a tolerance, so the reference has to do the
  // same float arithmetic as the engine and not merely come close.
  EXPECT_EQ(runner->transform().localPosition().z, want.z);
  EXPECT_EQ(runner->state == RedLightRunner::State::Run, want.run);
  EXPECT_EQ(runner->targetSpeed, want.target);
  const engine::Animator& a = *runner->animator;
  EXPECT_EQ(a.GetFloat(RedLightRunner::kMoveSpeed), want.moveSpeed);
  EXPECT_EQ(a.GetFloat(RedLightBot::kIdleBlend), want.idleBlend);
  EXPECT_EQ(a.GetFloat(DieController::kDieBlend), want.dieBlend);
  EXPECT_EQ(a.GetCurrentAnimatorStateInfo().name, want.state);
  EXPECT_EQ(a.GetNextAnimatorStateInfo().name, want.next);
  EXPECT_EQ(runner->isDied, want.caught);
  EXPECT_EQ(runner->IsKilled(), want.killed);
  EXPECT_EQ(runner->isWin, want.won);
}

struct Case {
  const char* level;
  uint32_t seed;
  int frames;
  bool someoneFinishes;
};

class RaceReferenceTest : public ::testing::TestWithParam<Case> {};

TEST_P(RaceReferenceTest, PlaysTheEngineRaceDrawForDraw) {
  const Case c = GetParam();
  const auto& assets = bench::RaceAssets(engine::testing::AssetsDir());
  EngineRace race(assets, c.level, c.seed);
  ASSERT_NE(race.level(), nullptr);
  // Both races draw from the one global generator. The engine race's state is saved here, before
  // building the reference touches the generator.
  Random::State engineState = Random::GetState();
  ReferenceRace reference(RaceSetup::Load(assets, c.level), c.seed);
  Random::State referenceState = Random::GetState();
  ASSERT_EQ(engineState, referenceState) << "after the start";
  for (int f = 0; f < c.frames; ++f) {
    // Each side gets its own generator state back before its frame and has it saved afterwards.
    // Without the swap the second race would continue from the first one's draws and the two would
    // part at once.
    Random::SetState(engineState);
    race.Frame();
    engineState = Random::GetState();
    Random::SetState(referenceState);
    reference.Frame();
    referenceState = Random::GetState();
    // Checked before the events and runners, because one extra or missing draw shows here first,
    // even while positions still agree.
    ASSERT_EQ(engineState, referenceState) << "the generators part in frame " << reference.frame();
    ASSERT_EQ(race.events(), reference.events()) << "in frame " << reference.frame();
    // Runner 0 is the player and runner i is bot i - 1, so runner 3 is compared with bots()[2].
    for (int32_t i = 0; i < reference.runners(); ++i)
      ExpectSameRunner(i == 0 ? race.level()->player.get() : race.bots()[static_cast<size_t>(i - 1)],
                       reference.runner(i), i, reference.frame());
    // A fatal assertion inside the helper leaves just the helper, so the test stops here itself,
    // at the first frame that differs.
    if (::testing::Test::HasFailure()) return;
  }
  EXPECT_FALSE(reference.unsupported());
  // The run must have decided something for the comparison to mean anything.
  EXPECT_EQ(race.finishers() > 0, c.someoneFinishes);
  EXPECT_GT(race.eliminations(), 0);
}

// The two Stress seeds cover both outcomes, one with a finisher and one without. Their 60 * 45 is
// 2700 frames.
INSTANTIATE_TEST_SUITE_P(Seeds, RaceReferenceTest,
                         ::testing::Values(Case{"RedLight07", 7, 60 * 90, false},  // all 40 are shot
                                           Case{"Stress", 11, 60 * 45, true},
                                           Case{"Stress", 7, 60 * 45, false}));

}  // namespace
