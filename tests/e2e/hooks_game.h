#pragma once
// The authored game with its SDK hooks, headless: a copy of the authored assets (optionally
// patched per test) as the resources root, the main scene loaded in a fresh test world, scripted
// taps on UI objects, and a remote-config platform a test can fetch by hand.
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "game/game_manager.h"
#include "marketing_sdk/core/remote_config/remote_config_platform_base.h"
#include "tests/support/world_harness.h"

namespace Orvane::UI::Widgets {
class UIParticleEffect;
}
namespace Orvane::MarketingSDK::Core::UI {
class DummyInterstitialAd;
}

namespace hooks_testing {

// A remote-config platform that fetches only when told: Fetch() writes the given values into
// the registered definition fields, then reports the fetch.
class ManualRemoteConfigPlatform : public Orvane::MarketingSDK::Core::RemoteConfig::RemoteConfigPlatformBase {
 public:
  static constexpr const char* FullTypeName = "Tests.E2E.ManualRemoteConfigPlatform";
  using RemoteConfigPlatformBase::RemoteConfigPlatformBase;

  void Initialize(bool) override { InitializeFinished(); }
  void DataSharableChanged(bool) override {}
  void Fetch(const std::map<std::string, engine::RemoteConfigValue>& values = {});

  // The live instance (through the SDK's accessor), or null.
  static ManualRemoteConfigPlatform* Live();
};

// Settings patch that selects the manual platform.
nlohmann::json ManualRemoteConfigSettings();

class HooksGame {
 public:
  // A patch per resource file ("Scenes/Main.json" → JSON merge patch); a null patch deletes the
  // file. prepare runs after the world exists and before the scene is built (stored preferences).
  explicit HooksGame(const std::map<std::string, nlohmann::json>& patches = {},
                     const std::function<void()>& prepare = {});
  ~HooksGame();

  // An object by name in the active scene or among those kept across scene loads.
  engine::GameObject* Find(const std::string& name);
  // Taps the centre of a UI object (touch-down next frame, release the frame after).
  void Tap(engine::GameObject* object);
  void Tap(const std::string& name) { Tap(Find(name)); }
  bool RunUntilState(GameState state, double seconds);
  // The first frame, then frames until the menu; the game time the menu came at, or -1.
  double BootToMenu(double maxSeconds = 8.0);
  // Starts the live level and plays it to a win or a loss (its finish panel up).
  bool PlayRace(bool win);

  Orvane::UI::Widgets::UIParticleEffect* Confetti();
  // The dummy interstitial view, or null when the SDK shows none.
  Orvane::MarketingSDK::Core::UI::DummyInterstitialAd* InterstitialView();
  bool InterstitialViewOpen();

  engine::testing::WorldHarness harness;
  GameManager* manager = nullptr;
  bool built = false;
  std::vector<GameState> states;
  std::vector<double> stateTimes;  // game time of each state change

 private:
  std::filesystem::path _root;
};

}  // namespace hooks_testing
