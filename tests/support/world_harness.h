#pragma once
// A world for tests, tools and benchmarks, built with fakes: a fixed wall clock, fake platform
// services (application, link opener, network, haptics, a silent mixer), in-memory preferences,
// the authored assets as the resources root and a seeded random generator; no template builders
// (each world has its own). Frames step with fixed deltas; log lines are captured. Everything the
// world owns goes with it, so tests never depend on their order; the remote-config fields, the
// process-wide statics the game reads directly, start from their code values.
#include <memory>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/scene/audio_mixer.h"
#include "engine/services/application.h"
#include "engine/services/haptics.h"
#include "engine/services/link_opener.h"
#include "engine/services/network.h"
#include "engine/services/wall_clock.h"
#include "tests/support/input_script.h"

namespace engine::testing {

class WorldHarness {
 public:
  explicit WorldHarness(uint32_t seed = 1234);
  ~WorldHarness();

  World& world() { return *_world; }
  CapturingLogSink& log() { return *_log; }
  FakeWallClock& wallClock() { return *_wallClock; }
  FakeApplication& application() { return *_application; }
  FakeLinkOpener& linkOpener() { return *_linkOpener; }
  FakeNetwork& network() { return *_network; }
  FakeHaptics& haptics() { return *_haptics; }
  NullMixer& mixer() { return *_mixer; }
  // Scripted touches, mouse and keys, fed to the world at the start of each frame.
  InputScript& input() { return _input; }
  // Replaces the world with a new one built as at construction, with new fakes (a table of
  // cases that each start afresh). The captured log lines stay.
  void Rebuild();

  // One frame of dt seconds.
  void Step(double dt = 1.0 / 60.0) { _world->Step(dt); }
  void StepFrames(int frames, double fps = 60.0);
  // Frames at fps until at least seconds of real (unscaled) time have passed.
  void RunSeconds(double seconds, double fps = 60.0);
  // Frames until pred() holds or maxSeconds of real time pass; true when it held.
  template <class Pred>
  bool RunUntil(Pred pred, double maxSeconds, double fps = 60.0) {
    const int frames = static_cast<int>(maxSeconds * fps + 0.5);
    for (int i = 0; i < frames; ++i) {
      if (pred()) return true;
      Step(1.0 / fps);
    }
    return pred();
  }

 private:
  void Build();

  uint32_t _seed;
  std::unique_ptr<CapturingLogSink> _log;
  FakeWallClock* _wallClock;
  FakeApplication* _application;
  FakeLinkOpener* _linkOpener;
  FakeNetwork* _network;
  FakeHaptics* _haptics;
  NullMixer* _mixer;
  InputScript _input;
  std::unique_ptr<World> _world;
};

}  // namespace engine::testing
