#pragma once
// Binds a player run to the game: builds the authored main scene, traces what the game does
// (states, levels, panels, lights, caption, countdown, runners), plays the race's sounds, shows
// the autopilot the game, and sums the run up at the end.
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/player/autopilot.h"
#include "app/player/gallery_session.h"
#include "app/player/race_gizmos.h"
#include "app/player/race_sounds.h"
#include "app/player/runner_tracer.h"
#include "app/player/sdk_debug_page.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "game/game_state.h"

class GameManager;
namespace Level {
class LevelManager;
}
namespace MiniGames::RedLight::Scripts {
class RedLightLevelController;
}  // namespace MiniGames::RedLight::Scripts

namespace app {

class Player;

class GameSession {
 public:
  explicit GameSession(Player& player);
  ~GameSession();
  GameSession(const GameSession&) = delete;
  GameSession& operator=(const GameSession&) = delete;

  // Registers the game's templates and builds the main scene into the player's world; false
  // (logged) when the scene cannot be built. Call after Player::Start.
  bool Load();
  // Shows the widget gallery in place of the game's scene (the debug panel's "Widget gallery").
  void OpenGallery();
  // Leaves the gallery (its back button, Escape): after the frame the game's scene is built anew
  // and plays as at launch, its SDK with it.
  void ReturnToGame();
  // "N races: W won, L lost; last state S; stored level K".
  std::string Summary() const;
  int racesWon() const { return _won; }
  int racesLost() const { return _lost; }
  // Of the lost races, those where the player was caught (the others ran out of time).
  int racesCaught() const { return _caught; }
  const std::vector<GameState>& states() const { return _states; }

 private:
  // Listens to the game of the scene just built; false (logged) without a game manager.
  bool BindScene();
  void ReloadScene();
  void OnState(GameState from, GameState to);
  void OnLevel(Level::LevelManager* level);
  void TraceFrame();
  void TraceTexts();
  void DrawDebugSection();
  // Reduces the campaign to one level (--level); false (logged) when there is no such level.
  bool PlayOnly(GameManager& manager, int32_t level);
  // Puts the video recorder into the scene (recording runs).
  void AddRecorder();

  Player& _player;
  std::vector<GameState> _states;
  int _won = 0, _lost = 0, _caught = 0;
  engine::Ref<MiniGames::RedLight::Scripts::RedLightLevelController> _race;
  RunnerTracer _runners;
  std::string _caption, _countdown;
  engine::SubscriptionToken _levelToken = 0, _frameToken = 0, _gizmoToken = 0, _returnToken = 0;
  RaceGizmos _gizmos;
  std::unique_ptr<SdkDebugPage> _sdkPage;
  std::unique_ptr<RaceSounds> _sounds;
  // The widget gallery, once opened from the debug panel (the game's scene is replaced).
  std::unique_ptr<GallerySession> _gallery;
  bool _inGallery = false, _returnPending = false;
};

// The autopilot's view of the live game: the screen from the game state, safe to run while the
// light is green and the doll's head still faces away; the SDK's dummy ad views are closed.
class GameAutopilotView : public AutopilotView {
 public:
  Screen screen() const override;
  bool SafeToRun() const override;
  std::optional<engine::Vector2> OpenAdClose() const override;
  std::optional<engine::Vector2> ObjectCentre(std::string_view name) const override;
  engine::Vector2 ScreenCentre() const override;
};

}  // namespace app
