/*
 * Gives each test its own harness and forwards the common calls to it, so a test body can write
 * world() or Step() directly.
 */
#pragma once
// GoogleTest fixture around a WorldHarness.
#include <gtest/gtest.h>

#include "tests/support/world_harness.h"

namespace engine::testing {

class WorldTest : public ::testing::Test {
 protected:
  World& world() { return harness.world(); }
  CapturingLogSink& log() { return harness.log(); }
  InputScript& input() { return harness.input(); }
  void Step(double dt = 1.0 / 60.0) { harness.Step(dt); }
  void StepFrames(int n, double fps = 60.0) { harness.StepFrames(n, fps); }
  void RunSeconds(double s, double fps = 60.0) { harness.RunSeconds(s, fps); }

  // Constructed before a derived fixture's members, so their initialisers may already use world().
  WorldHarness harness;
};

}  // namespace engine::testing
