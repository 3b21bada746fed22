/*
 * Loads the main scene, steps it for a fixed number of frames and prints state changes, new levels
 * and shown panels through listeners attached before the first step. With autoplay on, the
 * autopilot looks at the game state before each step and feeds touches to the input system, so
 * buttons are pressed through the same input path as a finger. A press is held over several
 * frames, and the wait before the next one is measured in unscaled time.
 */
#include "app/headless_run.h"

#include <fmt/format.h>

#include <memory>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/data/player_prefs.h"
#include "engine/data/resources.h"
#include "engine/input/input_system.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "game/game_manager.h"
#include "game/level/level_manager.h"
#include "game/save/level_save_data.h"
#include "game/scene/game_templates.h"
#include "game/ui/panels/ui_panel.h"
#include "marketing_sdk/core/ads/ad_manager.h"
#include "marketing_sdk/core/marketing_sdk.h"
#include "marketing_sdk/core/ui/dummy_interstitial_ad.h"
#include "marketing_sdk/dummy/dummy_ad_platform.h"

namespace app {
namespace {

constexpr double kFrameDelta = 1.0 / 60.0;

void Print(const std::string& what) {
  fmt::print("frame {:6}  t={:7.2f}s  {}\n", engine::Time::FrameCount(), engine::Time::UnscaledTime(), what);
}

// Presses the button of each screen: start on the menu, done or retry a second after a result.
class Autopilot {
 public:
  explicit Autopilot(engine::World& world) : _world(world) {}

  void BeforeFrame(GameState state) {
    // With the press made at frame count 100, _releaseFrame is 103 and the touch goes up when the
    // count reads 102, so the world has stepped with the finger down before it lifts.
    if (_releaseFrame >= 0 && engine::Time::FrameCount() + 1 >= _releaseFrame) {
      _world.GetSystem<engine::InputSystem>()->TouchUp(0, _point);
      _releaseFrame = -1;
      return;
    }
    // While the finger is down nothing else is decided; a state change in that time is noticed on
    // the first call after the release.
    if (_releaseFrame >= 0) return;
    if (state != _state) {
      _state = state;
      _stateTime = engine::Time::UnscaledTime();
    }
    // The dummy interstitial after done holds game time until its close button is pressed.
    if (engine::GameObject* close = OpenInterstitialClose()) {
      // PressObject pushes _stateTime far ahead, so the reset has to follow it. In the other order
      // the screen under the ad would get no press until the state changed.
      PressObject(close, "the dummy interstitial's CloseButton");
      _stateTime = engine::Time::UnscaledTime();  // the screen under it waits as if just shown
      return;
    }
    const double waited = engine::Time::UnscaledTime() - _stateTime;
    if (state == GameState::Menu && waited >= 0.5) Press("StartButton");
    if (state == GameState::FinishSuccess && waited >= 1.0) Press("DoneButton");
    if (state == GameState::FinishFail && waited >= 1.0) Press("RetryButton");
  }

 private:
  static engine::GameObject* OpenInterstitialClose() {
    using Orvane::MarketingSDK::Dummy::Ads::DummyAdPlatform;
    auto* ads = Orvane::MarketingSDK::Core::MarketingSDK::Ads();
    // With any other ad platform the cast gives null, and the autopilot goes straight on to the
    // screen's own button.
    auto* dummy = ads ? dynamic_cast<DummyAdPlatform*>(ads->adPlatform.get()) : nullptr;
    auto* view = dummy ? dummy->InterstitialView() : nullptr;
    if (!view || !view->gameObject().activeInHierarchy() || !view->closeButton) return nullptr;
    return &view->closeButton->gameObject();
  }

  void Press(const char* name) { PressObject(_world.activeScene().Find(name), name); }

  void PressObject(engine::GameObject* object, const std::string& name) {
    auto* rect = object ? object->GetComponent<engine::RectTransform>() : nullptr;
    // A button that is not there leaves _stateTime as it was, so the press is tried again on the
    // next frame.
    if (!rect) return;
    engine::Vector3 corners[4];
    rect->GetWorldCorners(corners);
    // Corners 0 and 2 are taken as a diagonal, whose midpoint is the centre of the button. The
    // point is kept because the release must land where the press did.
    _point = {(corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f};
    _world.GetSystem<engine::InputSystem>()->TouchDown(0, _point);
    _releaseFrame = engine::Time::FrameCount() + 3;
    // The wait now comes out near minus a billion seconds, below every threshold, until a new
    // state or a closed ad sets the time again.
    _stateTime = engine::Time::UnscaledTime() + 1e9;  // once per state
    Print(fmt::format("autopilot presses {}", name));
  }

  engine::World& _world;
  GameState _state = GameState::None;
  double _stateTime = 0.0;
  // Frame at which the touch lifts; -1 means no press is held.
  int64_t _releaseFrame = -1;
  engine::Vector2 _point{0.0f};
};

// The listeners capture nothing, or a copy of the panel's name, so they don't depend on this
// function's locals once it has returned.
void Observe(engine::World& world, GameManager& manager) {
  manager.OnGameStateChanged.Add([](GameState from, GameState to) {
    Print(fmt::format("state {} -> {}  (stored level {})", ToString(from), ToString(to),
                      Save::LevelSaveData::GetLevel()));
  });
  Level::LevelManager::OnLevelCreated.Add([](Level::LevelManager* level) {
    Print(fmt::format("level \"{}\" built and started", level->gameObject().name()));
  });
  for (auto* panel : world.activeScene().Find("Canvas")->GetComponentsInChildren<UI::Panels::UIPanel>(true)) {
    const std::string name = panel->gameObject().name();
    panel->OnPanelShown.Add([name] { Print(fmt::format("panel {} shown", name)); });
  }
}

}  // namespace

int RunHeadless(const HeadlessOptions& options) {
  // The seed, the resource root and the preference store are all set before the world exists, so
  // loading the scene already runs with them.
  engine::Random::InitState(options.seed);
  if (!options.assets.empty()) engine::Resources::SetRoot(options.assets);
  engine::PlayerPrefs::Install(options.dataDir.empty() ? engine::PreferenceStore::OpenInMemory()
                                                       : engine::PreferenceStore::OpenInFolder(options.dataDir));
  engine::World world;
  Game::RegisterGameTemplates();
  if (!Game::LoadMainScene(world)) return 1;
  GameManager* manager = GameManager::Instance();
  if (!manager) {
    engine::Log::Error("the main scene has no game manager");
    return 1;
  }
  Observe(world, *manager);
  Autopilot autopilot(world);
  for (int frame = 0; frame < options.frames; ++frame) {
    // The touch has to be queued before the step, so that this frame's input can see it.
    if (options.autoplay) autopilot.BeforeFrame(manager->CurrentGameState());
    world.Step(kFrameDelta);
  }
  fmt::print("stopped after {} frames in state {}, stored level {}\n", options.frames,
             ToString(manager->CurrentGameState()), Save::LevelSaveData::GetLevel());
  // Reached only after the full run; the early returns above leave without saving.
  engine::PlayerPrefs::Save();
  return 0;
}

}  // namespace app
