/*
 * Builds a World from fakes and steps it at fixed deltas. Build moves the fakes into the services
 * given to the world and keeps raw pointers to them, so a fake's reference taken before Rebuild
 * must be fetched again afterwards. The input script and the captured log belong to the harness
 * and carry over.
 */
#include "tests/support/world_harness.h"

#include "engine/core/world_services.h"
#include "engine/data/preference_store.h"
#include "engine/data/remote_config_registry.h"
#include "engine/input/input_system.h"
#include "tests/support/source_tree.h"

namespace engine::testing {
namespace {
template <class Fake, class Service>
Fake* Keep(std::unique_ptr<Service>& slot) {
  auto fake = std::make_unique<Fake>();
  Fake* raw = fake.get();
  slot = std::move(fake);
  return raw;
}
}  // namespace

WorldHarness::WorldHarness(uint32_t seed) : _seed(seed) {
  Log::SetStderrMinimum(LogType::Error);
  _log = std::make_unique<CapturingLogSink>();
  Build();
}

WorldHarness::~WorldHarness() {
  _world.reset();
  RemoteConfigRegistry::RestoreInitialValues();
  Log::SetStderrMinimum(LogType::Info);
}

void WorldHarness::Rebuild() {
  // Destroyed first, because assigning the new world inside Build would otherwise construct it
  // while the old one still exists.
  _world.reset();
  Build();
}

void WorldHarness::Build() {
  // Remote-config fields are process-wide statics (their readers use them directly), so the
  // test world starts from their code values; everything else is the new world's own.
  RemoteConfigRegistry::RestoreInitialValues();
  WorldServices services;
  _wallClock = Keep<FakeWallClock>(services.wallClock);
  _application = Keep<FakeApplication>(services.application);
  _linkOpener = Keep<FakeLinkOpener>(services.linkOpener);
  _network = Keep<FakeNetwork>(services.network);
  _haptics = Keep<FakeHaptics>(services.haptics);
  _mixer = Keep<NullMixer>(services.audioMixer);
  services.preferences = PreferenceStore::OpenInMemory();
  services.resourcesRoot = AssetsDir();
  services.randomSeed = _seed;
  _world = std::make_unique<World>(std::move(services));
  // The same script is attached to each new world, so steps queued before a Rebuild stay queued
  // unless cleared.
  if (auto* input = _world->GetSystem<InputSystem>()) input->AddSource(&_input);
}

void WorldHarness::StepFrames(int frames, double fps) {
  for (int i = 0; i < frames; ++i) Step(1.0 / fps);
}

void WorldHarness::RunSeconds(double seconds, double fps) {
  // Adding 0.5 rounds to the nearest frame, so a product that lands just under a whole number does
  // not lose a frame.
  StepFrames(static_cast<int>(seconds * fps + 0.5), fps);
}

}  // namespace engine::testing
