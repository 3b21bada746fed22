/*
 * Runs the authored game headless over a private, patched copy of its assets and lets a test drive
 * it. The constructor prepares the files, the platform registration and the stored preferences
 * before it loads the scene, because loading reads them; then it records every later state change
 * with its game time. Taps and waits step the harness's frames and watch the manager's state, so a
 * test boots to the menu before it plays a race. SDK objects are looked up afresh on each call and
 * come back null when absent.
 */
#include "tests/e2e/hooks_game.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <fstream>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/data/resources.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "game/gameplay_controller.h"
#include "game/level/level_controller.h"
#include "game/scene/game_templates.h"
#include "marketing_sdk/core/ads/ad_manager.h"
#include "marketing_sdk/core/marketing_sdk.h"
#include "marketing_sdk/core/remote_config/remote_config_manager.h"
#include "marketing_sdk/core/ui/dummy_interstitial_ad.h"
#include "marketing_sdk/core/utilities/generic_utilities.h"
#include "marketing_sdk/dummy/dummy_ad_platform.h"
#include "tests/support/source_tree.h"
#include "widgets/particles/ui_particle_effect.h"

namespace hooks_testing {

namespace fs = std::filesystem;
using Orvane::MarketingSDK::Core::MarketingSDK;

// Values go in before the fetch is reported, so whoever reacts to the report already reads the new
// ones. With no values it reports a fetch that changes nothing.
void ManualRemoteConfigPlatform::Fetch(const std::map<std::string, engine::RemoteConfigValue>& values) {
  for (const auto& [name, value] : values) engine::RemoteConfigRegistry::Set(name, value);
  RemoteFetched();
}

ManualRemoteConfigPlatform* ManualRemoteConfigPlatform::Live() {
  auto* remote = MarketingSDK::RemoteConfig();
  // The cast gives null when the settings selected another platform, such as the dummy one.
  return remote ? dynamic_cast<ManualRemoteConfigPlatform*>(remote->remoteConfigPlatform.get()) : nullptr;
}

// The name must equal the one the HooksGame constructor registers, since that is how the settings
// find the class.
nlohmann::json ManualRemoteConfigSettings() {
  return {{"RemoteConfigPlatformTypeName", ManualRemoteConfigPlatform::FullTypeName}};
}

namespace {

// The process id keeps parallel test processes apart and the serial keeps games within one process
// apart. The folder is removed, not created: the copy that follows creates it.
fs::path FreshFolder() {
  static std::atomic<int> serial{0};
  fs::path folder = fs::temp_directory_path() /
                    ("redlight-hooks-" + std::to_string(::getpid()) + "-" + std::to_string(serial++));
  fs::remove_all(folder);
  return folder;
}

void ApplyPatch(const fs::path& file, const nlohmann::json& patch) {
  if (patch.is_null()) {
    fs::remove(file);
    return;
  }
  // The temporary input stream closes at the end of this statement, before the same file is
  // reopened for truncation below.
  nlohmann::json data = nlohmann::json::parse(std::ifstream(file));
  // In a merge patch a null member deletes its key and unnamed keys stay: {"marketingSDK": null}
  // removes just that entry.
  data.merge_patch(patch);
  std::ofstream(file, std::ios::trunc) << data.dump(2);
}

}  // namespace

HooksGame::HooksGame(const std::map<std::string, nlohmann::json>& patches,
                     const std::function<void()>& prepare) {
  _root = FreshFolder();
  fs::copy(engine::testing::AssetsDir(), _root, fs::copy_options::recursive);
  for (const auto& [file, patch] : patches) ApplyPatch(_root / file, patch);
  // Set only after the patches are written, so nothing is loaded from an unpatched file.
  engine::Resources::SetRoot(_root);
  Orvane::MarketingSDK::Core::GenericUtilities::RegisterPlatform<
      Orvane::MarketingSDK::Core::RemoteConfig::RemoteConfigPlatformBase, ManualRemoteConfigPlatform>(
      ManualRemoteConfigPlatform::FullTypeName);
  if (prepare) prepare();
  Game::RegisterGameTemplates();
  built = Game::LoadMainScene(harness.world());
  manager = GameManager::Instance();
  if (manager)
    manager->OnGameStateChanged.Add([this](GameState, GameState now) {
      // Both lists grow together, so stateTimes[i] is the time of states[i].
      states.push_back(now);
      stateTimes.push_back(engine::Time::GameTime());
    });
}

HooksGame::~HooksGame() {
  // The error_code overload reports a failed removal without throwing, which a destructor must not
  // do.
  std::error_code ec;
  fs::remove_all(_root, ec);
}

engine::GameObject* HooksGame::Find(const std::string& name) {
  engine::World& world = harness.world();
  // The active scene wins when both scenes hold an object of this name.
  if (engine::GameObject* found = world.activeScene().Find(name)) return found;
  return world.persistentScene().Find(name);
}

void HooksGame::Tap(engine::GameObject* object) {
  if (!object) {
    ADD_FAILURE() << "nothing to tap";
    return;
  }
  auto* rect = object->GetComponent<engine::RectTransform>();
  engine::Vector3 corners[4];
  rect->GetWorldCorners(corners);
  // Corners 0 and 2 are taken as opposite ones, so their mean is the centre: (100, 40) and (300,
  // 100) give (200, 70).
  const engine::Vector2 centre{(corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f};
  harness.input().Tap(engine::Time::FrameCount() + 1, centre);
  harness.StepFrames(2);
}

bool HooksGame::RunUntilState(GameState state, double seconds) {
  return harness.RunUntil([&] { return manager->CurrentGameState() == state; }, seconds);
}

double HooksGame::BootToMenu(double maxSeconds) {
  if (!manager) return -1.0;
  harness.Step();
  if (!RunUntilState(GameState::Menu, maxSeconds)) return -1.0;
  // The wait ended on the menu, so the last recorded change is the menu's.
  return stateTimes.back();
}

bool HooksGame::PlayRace(bool win) {
  // Without a live level there is nothing to finish, so it gives up before tapping start.
  if (!manager->gameplayController->levelController->activeLevel) return false;
  Tap("StartButton");
  // The race itself is played in race_play_test.cpp; here it ends the way the race ends it.
  manager->gameplayController->FinishGameplay(win, win ? 2.0f : 4.0f);
  return RunUntilState(win ? GameState::FinishSuccess : GameState::FinishFail, 5.0);
}

Orvane::UI::Widgets::UIParticleEffect* HooksGame::Confetti() {
  engine::GameObject* slot = Find("ConfettiEffect");
  return slot ? slot->GetComponent<Orvane::UI::Widgets::UIParticleEffect>() : nullptr;
}

Orvane::MarketingSDK::Core::UI::DummyInterstitialAd* HooksGame::InterstitialView() {
  auto* ads = MarketingSDK::Ads();
  auto* dummy =
      ads ? dynamic_cast<Orvane::MarketingSDK::Dummy::Ads::DummyAdPlatform*>(ads->adPlatform.get()) : nullptr;
  return dummy ? dummy->InterstitialView() : nullptr;
}

bool HooksGame::InterstitialViewOpen() {
  auto* view = InterstitialView();
  // The view can exist while hidden, so existing is not enough to count as open.
  return view && view->gameObject().activeInHierarchy();
}

}  // namespace hooks_testing
