#pragma once
// The authored game, headless, in a fresh test world: the main scene built from the shipped
// assets (or from a copy of them patched per test), stored preferences in memory or in a data
// folder, scripted taps on UI objects, a finger that plays the race with a strategy, and the
// state changes recorded. The one harness of the end-to-end tests.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "game/game_manager.h"
#include "tests/support/world_harness.h"

class LevelController;

namespace MiniGames::RedLight::Scripts {
class RedLightLevelController;
class RedLightRunner;
}  // namespace MiniGames::RedLight::Scripts
namespace Orvane::UI::Widgets {
class UIParticleEffect;
}
namespace Orvane::MarketingSDK::Core::UI {
class DummyInterstitialAd;
}

namespace e2e_testing {

// Built by chaining: GameOptions().Patch("Scenes/Main.json", {...}).Prepare([] {...}).
struct GameOptions {
  GameOptions& Seed(uint32_t s) {
    seed = s;
    return *this;
  }
  GameOptions& Patches(std::map<std::string, nlohmann::json> p) {
    patches = std::move(p);
    return *this;
  }
  GameOptions& DataFolder(std::filesystem::path folder) {
    dataFolder = std::move(folder);
    return *this;
  }
  GameOptions& Prepare(std::function<void()> fn) {
    prepare = std::move(fn);
    return *this;
  }
  GameOptions& BootToMenu() {
    bootToMenu = true;
    return *this;
  }

  uint32_t seed = 1234;
  // Resource files patched on a copy of the authored assets ("Scenes/Main.json" → a JSON merge
  // patch; a null patch deletes the file). None: the authored assets themselves.
  std::map<std::string, nlohmann::json> patches;
  // Stored preferences in this folder, so they outlive the game; empty: in memory.
  std::filesystem::path dataFolder;
  // Runs after the world exists and before the scene is built (stored preferences, say).
  std::function<void()> prepare;
  // Steps the first frame and on to the menu at construction.
  bool bootToMenu = false;
};

// How the finger plays a race: holds on green until the doll turns back, holds throughout, or
// never touches the screen.
enum class Strategy { Careful, Reckless, Idle };

class AuthoredGame {
 public:
  explicit AuthoredGame(GameOptions options = {});
  ~AuthoredGame();
  AuthoredGame(const AuthoredGame&) = delete;
  AuthoredGame& operator=(const AuthoredGame&) = delete;

  // An object by name in the active scene or among those kept across scene loads.
  engine::GameObject* Find(const std::string& name);
  // Taps the centre of a UI object (touch-down next frame, release the frame after), lifting the
  // racing finger first.
  void Tap(engine::GameObject* object);
  void Tap(const std::string& name) { Tap(Find(name)); }
  bool RunUntilState(GameState state, double seconds);
  // The first frame, then frames until the menu; the game time the menu came at, or -1.
  double BootToMenu(double maxSeconds = 8.0);
  // The panel whose canvas group is fully shown; "" when none, "several" when more than one.
  std::string ShownPanel();

  LevelController& levels();
  GameState state() const { return manager->CurrentGameState(); }
  // The live race and its player (the race is null between levels).
  MiniGames::RedLight::Scripts::RedLightLevelController* race();
  MiniGames::RedLight::Scripts::RedLightRunner& player();
  // One frame with the strategy's finger: pressed, held or released on the game world.
  void PlayFrame(Strategy strategy);
  template <class Pred>
  bool PlayUntil(Strategy strategy, Pred pred, double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
      if (pred()) return true;
      PlayFrame(strategy);
    }
    return pred();
  }
  bool PlayUntilState(Strategy strategy, GameState s, double seconds);
  // Ends the running race the way the race does when the player wins or loses.
  void FinishRace(bool success);
  // Starts the live level and ends it in a win or a loss; true once its finish panel is up.
  bool PlayRace(bool win);

  Orvane::UI::Widgets::UIParticleEffect* Confetti();
  // The dummy interstitial view, or null when the SDK shows none.
  Orvane::MarketingSDK::Core::UI::DummyInterstitialAd* InterstitialView();
  bool InterstitialViewOpen();
  // Closes the dummy interstitial that done asked for (game time stands still while it is up).
  void CloseDummyInterstitial();

  engine::testing::WorldHarness harness;
  GameManager* manager = nullptr;
  bool built = false;
  std::vector<GameState> states;
  std::vector<double> stateTimes;                       // game time of each state change
  std::vector<int64_t> menuFrames, levelCreatedFrames;  // frame counters of each

 private:
  std::filesystem::path _root;  // the patched copy, when there is one
  bool _held = false;
};

}  // namespace e2e_testing
