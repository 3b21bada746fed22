#include "tests/support/world_harness.h"

#include "engine/core/access_points.h"
#include "engine/core/random.h"
#include "engine/data/player_prefs.h"
#include "engine/data/resources.h"
#include "engine/data/templates.h"
#include "engine/input/input_system.h"
#include "engine/scene/audio_listener.h"
#include "engine/scene/physics.h"
#include "engine/services/debug_panel.h"
#include "engine/services/layers.h"
#include "engine/services/quality_settings.h"
#include "engine/services/screen.h"
#include "tests/support/source_tree.h"

namespace engine::testing {
namespace {
// Fresh in-memory preferences, no resources root, no template builders (they often capture a
// test's locals).
void ResetData() {
  PlayerPrefs::Install(PreferenceStore::OpenInMemory());
  PlayerPrefs::Written().Clear();
  PlayerPrefs::AllDeleted().Clear();
  Resources::ResetRoot();
  Templates::ClearBuilders();
}

template <class Service, class Fake>
Fake* InstallFake() {
  auto fake = std::make_unique<Fake>();
  Fake* raw = fake.get();
  Service::Install(std::move(fake));
  return raw;
}

// Process-wide scene and service state back to its first values.
void ResetSceneAndServices() {
  Application::Reset();
  LinkOpener::Reset();
  Network::Reset();
  Haptics::Reset();
  AudioMixer::Reset();
  DebugPanel::Reset();
  Layers::Reset();
  QualitySettings::Reset();
  Physics::Reset();
  AudioListener::Reset();
}
}  // namespace

WorldHarness::WorldHarness(uint32_t seed) {
  AccessPoints::ResetAll();
  Log::SetStderrMinimum(LogType::Error);
  _log = std::make_unique<CapturingLogSink>();
  auto clock = std::make_unique<FakeWallClock>();
  _wallClock = clock.get();
  WallClock::Install(std::move(clock));
  Screen::ResetToDefault();
  ResetData();
  Resources::SetRoot(AssetsDir());
  ResetSceneAndServices();
  _application = InstallFake<Application, FakeApplication>();
  _linkOpener = InstallFake<LinkOpener, FakeLinkOpener>();
  _network = InstallFake<Network, FakeNetwork>();
  _haptics = InstallFake<Haptics, FakeHaptics>();
  _mixer = InstallFake<AudioMixer, NullMixer>();
  Random::InitState(seed);
  _world = std::make_unique<World>();
  if (auto* input = _world->GetSystem<InputSystem>()) input->AddSource(&_input);
}

WorldHarness::~WorldHarness() {
  _world.reset();
  WallClock::ResetToSystem();
  Screen::ResetToDefault();
  ResetData();
  ResetSceneAndServices();
  AccessPoints::ResetAll();
  Log::SetStderrMinimum(LogType::Info);
}

void WorldHarness::StepFrames(int frames, double fps) {
  for (int i = 0; i < frames; ++i) Step(1.0 / fps);
}

void WorldHarness::RunSeconds(double seconds, double fps) {
  StepFrames(static_cast<int>(seconds * fps + 0.5), fps);
}

}  // namespace engine::testing
