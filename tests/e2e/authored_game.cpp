/*
 * Builds a playable game in the constructor and then drives it through simulated touches and
 * stepped frames. Setup has a fixed order: resource root, preference store, platform and template
 * registrations, then the main scene, and last the listeners that record state changes. After that
 * a test queues input for the coming frame and steps the harness, and the game's reaction shows in
 * the recorded states or in the objects looked up by name. Tap and PlayFrame share one finger
 * through _held, so each knows whether the other left it down.
 */
#include "tests/e2e/authored_game.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <fstream>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/data/player_prefs.h"
#include "engine/data/preference_store.h"
#include "engine/data/resources.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "game/gameplay_controller.h"
#include "game/level/level_controller.h"
#include "game/level/level_manager.h"
#include "game/scene/game_templates.h"
#include "marketing_sdk/core/ads/ad_manager.h"
#include "marketing_sdk/core/marketing_sdk.h"
#include "marketing_sdk/core/remote_config/remote_config_platform_base.h"
#include "marketing_sdk/core/ui/dummy_interstitial_ad.h"
#include "marketing_sdk/core/utilities/generic_utilities.h"
#include "marketing_sdk/dummy/dummy_ad_platform.h"
#include "minigames/redlight/doll_controller.h"
#include "minigames/redlight/red_light_level_controller.h"
#include "minigames/redlight/red_light_runner.h"
#include "minigames/redlight/red_light_templates.h"
#include "tests/e2e/manual_remote_config_platform.h"
#include "tests/support/source_tree.h"
#include "widgets/particles/ui_particle_effect.h"

namespace e2e_testing {

namespace fs = std::filesystem;
using MiniGames::RedLight::Scripts::RedLightLevelController;
using MiniGames::RedLight::Scripts::RedLightRunner;
using Orvane::MarketingSDK::Core::MarketingSDK;

namespace {

const char* const kPanels[] = {"LoadingPanel", "MenuPanel", "GameplayPanel", "FinishSuccessPanel",
                               "FinishFailPanel"};
const engine::Vector2 kRaceFinger{540.0f, 700.0f};  // on the game world, clear of every button

// The process id keeps parallel test runs apart and the serial keeps games within one process
// apart. Leftovers under a reused id are deleted; the folder itself is not created here, the later
// copy does that.
fs::path FreshFolder() {
  static std::atomic<int> serial{0};
  fs::path folder = fs::temp_directory_path() /
                    ("redlight-e2e-" + std::to_string(::getpid()) + "-" + std::to_string(serial++));
  fs::remove_all(folder);
  return folder;
}

// Merge patch rules apply: objects merge key by key, a null member removes its key, and arrays are
// replaced whole. So {"a": {"b": null}} drops only b from a. A file given a non-null patch must
// already exist and hold valid JSON, or the parse throws.
void ApplyPatch(const fs::path& file, const nlohmann::json& patch) {
  if (patch.is_null()) {
    fs::remove(file);
    return;
  }
  nlohmann::json data = nlohmann::json::parse(std::ifstream(file));
  data.merge_patch(patch);
  std::ofstream(file, std::ios::trunc) << data.dump(2);
}

}  // namespace

AuthoredGame::AuthoredGame(GameOptions options) : harness(options.seed) {
  if (!options.patches.empty()) {
    _root = FreshFolder();
    fs::copy(engine::testing::AssetsDir(), _root, fs::copy_options::recursive);
    for (const auto& [file, patch] : options.patches) ApplyPatch(_root / file, patch);
    engine::Resources::SetRoot(_root);
  }
  // Comes before prepare, so preferences that prepare stores land in this folder.
  if (!options.dataFolder.empty())
    engine::PlayerPrefs::Install(engine::PreferenceStore::OpenInFolder(options.dataFolder));
  Orvane::MarketingSDK::Core::GenericUtilities::RegisterPlatform<
      Orvane::MarketingSDK::Core::RemoteConfig::RemoteConfigPlatformBase, ManualRemoteConfigPlatform>(
      ManualRemoteConfigPlatform::FullTypeName);
  if (options.prepare) options.prepare();
  // Both template sets are registered before the scene is loaded, and after prepare.
  Game::RegisterGameTemplates();
  MiniGames::RedLight::Scripts::RegisterRedLight();
  built = Game::LoadMainScene(harness.world());
  manager = GameManager::Instance();
  // Subscribed once the scene is built, so states holds only changes made after loading.
  if (manager)
    manager->OnGameStateChanged.Add([this](GameState, GameState now) {
      states.push_back(now);
      stateTimes.push_back(engine::Time::GameTime());
      if (now == GameState::Menu) menuFrames.push_back(engine::Time::FrameCount());
    });
  Level::LevelManager::OnLevelCreated.Add(
      [this](Level::LevelManager*) { levelCreatedFrames.push_back(engine::Time::FrameCount()); });
  if (options.bootToMenu) BootToMenu();
}

// _root is set only for a patched copy, so the authored assets are never deleted. The error_code
// overload keeps a failed removal from throwing out of the destructor.
AuthoredGame::~AuthoredGame() {
  if (_root.empty()) return;
  std::error_code ec;
  fs::remove_all(_root, ec);
}

engine::GameObject* AuthoredGame::Find(const std::string& name) {
  engine::World& world = harness.world();
  if (engine::GameObject* found = world.activeScene().Find(name)) return found;
  return world.persistentScene().Find(name);
}

void AuthoredGame::Tap(engine::GameObject* object) {
  if (!object) {
    ADD_FAILURE() << "nothing to tap";
    return;
  }
  // The release gets a frame of its own, so the tap's touch-down falls in a later frame; a tap
  // while racing therefore takes three frames instead of two.
  if (_held) {  // lift the racing finger first
    harness.input().Release(engine::testing::AtFrame(engine::Time::FrameCount() + 1), kRaceFinger);
    _held = false;
    harness.Step();
  }
  auto* rect = object->GetComponent<engine::RectTransform>();
  engine::Vector3 corners[4];
  rect->GetWorldCorners(corners);
  // Midpoint of two opposite corners, which holds wherever the pivot is: (100, 200) and (300, 400)
  // give (200, 300).
  const engine::Vector2 centre{(corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f};
  harness.input().Tap(engine::Time::FrameCount() + 1, centre);
  harness.StepFrames(2);
}

bool AuthoredGame::RunUntilState(GameState state, double seconds) {
  return harness.RunUntil([&] { return manager->CurrentGameState() == state; }, seconds);
}

double AuthoredGame::BootToMenu(double maxSeconds) {
  if (!manager) return -1.0;
  harness.Step();
  if (!RunUntilState(GameState::Menu, maxSeconds)) return -1.0;
  // The time recorded at the change itself, not when the polling noticed it.
  return stateTimes.back();
}

std::string AuthoredGame::ShownPanel() {
  std::string shown;
  for (const char* name : kPanels) {
    auto* group = Find(name)->GetComponent<engine::CanvasGroup>();
    // The exact comparison leaves out a panel that is still fading, at alpha 0.99 for instance.
    if (group->alpha() == 1.0f && group->blocksRaycasts()) shown = shown.empty() ? name : "several";
  }
  return shown;
}

LevelController& AuthoredGame::levels() { return *manager->gameplayController->levelController; }

// Also null when the live level is of another type; player() needs a non-null result.
RedLightLevelController* AuthoredGame::race() {
  return dynamic_cast<RedLightLevelController*>(levels().activeLevel.get());
}

RedLightRunner& AuthoredGame::player() { return *race()->player; }

void AuthoredGame::PlayFrame(Strategy strategy) {
  RedLightLevelController* r = race();
  bool hold = false;
  if (r && strategy == Strategy::Reckless) hold = true;
  // Both conditions must hold, so the finger lifts as soon as the doll stops facing away, even
  // while the light is still green.
  if (r && strategy == Strategy::Careful)
    hold = r->currentLight == RedLightLevelController::LightColor::Green && r->dollController->IsFacingAway();
  // Input is stamped for the frame that Step is about to run. Comparing hold with _held picks one
  // event: press on the way down, move while it stays down, release on the way up, none while it
  // stays up. When the race disappears, hold is false and a finger still down is released.
  const int64_t next = engine::Time::FrameCount() + 1;
  if (hold && !_held) harness.input().Press(engine::testing::AtFrame(next), kRaceFinger);
  if (hold && _held) harness.input().Move(engine::testing::AtFrame(next), kRaceFinger);
  if (!hold && _held) harness.input().Release(engine::testing::AtFrame(next), kRaceFinger);
  _held = hold;
  harness.Step();
}

bool AuthoredGame::PlayUntilState(Strategy strategy, GameState s, double seconds) {
  return PlayUntil(
      strategy, [&] { return state() == s; }, seconds);
}

// Steps no frames itself; the caller has to run the game on to see the finish state.
void AuthoredGame::FinishRace(bool success) {
  manager->gameplayController->FinishGameplay(success, success ? 2.0f : 4.0f);
}

// False when there is no live level or the finish state does not come in time. Tap steps its own
// frames, so the start button is handled before the race is ended.
bool AuthoredGame::PlayRace(bool win) {
  if (!levels().activeLevel) return false;
  Tap("StartButton");
  // The race itself is played in race_play_test.cpp; here it ends the way the race ends it.
  FinishRace(win);
  return RunUntilState(win ? GameState::FinishSuccess : GameState::FinishFail, 5.0);
}

Orvane::UI::Widgets::UIParticleEffect* AuthoredGame::Confetti() {
  engine::GameObject* slot = Find("ConfettiEffect");
  return slot ? slot->GetComponent<Orvane::UI::Widgets::UIParticleEffect>() : nullptr;
}

Orvane::MarketingSDK::Core::UI::DummyInterstitialAd* AuthoredGame::InterstitialView() {
  auto* ads = MarketingSDK::Ads();
  // The cast yields null for any other ad platform, so callers get null rather than a view of the
  // wrong kind.
  auto* dummy =
      ads ? dynamic_cast<Orvane::MarketingSDK::Dummy::Ads::DummyAdPlatform*>(ads->adPlatform.get()) : nullptr;
  return dummy ? dummy->InterstitialView() : nullptr;
}

// The view can exist while hidden, so being active in the hierarchy is what counts as open.
bool AuthoredGame::InterstitialViewOpen() {
  auto* view = InterstitialView();
  return view && view->gameObject().activeInHierarchy();
}

// Calls the close handler directly instead of tapping, so no frame is stepped; does nothing when
// there is no view.
void AuthoredGame::CloseDummyInterstitial() {
  if (auto* view = InterstitialView()) view->OnCloseButtonClicked();
}

}  // namespace e2e_testing
