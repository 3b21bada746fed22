/*
 * Connects one run of the player to the live game. Load prepares the services and the scene and
 * registers the callbacks that last the whole run, while BindScene attaches to objects of the
 * current scene and so runs again after each reload. OnLevel points _race at the newest race
 * level, which the tracing, gizmos and debug section then read. OnState keeps the tallies that the
 * trace summary and Summary report. GameAutopilotView holds no state and looks the game up afresh
 * on every call.
 */
#include "app/player/game_session.h"

#include <fmt/format.h>
#include <imgui.h>

#include <cmath>
#include <nlohmann/json.hpp>

#include "app/player/figure_hit_points.h"
#include "app/player/game_icon.h"
#include "app/player/marketing_services.h"
#include "app/player/player.h"
#include "app/player/ui_locator.h"
#include "engine/backend/sdl/debug_overlay.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/math/quaternion.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rect_transform_utility.h"
#include "engine/ui/text.h"
#include "game/game_manager.h"
#include "game/gameplay_controller.h"
#include "game/level/level_controller.h"
#include "game/level/level_manager.h"
#include "game/save/level_save_data.h"
#include "game/scene/game_templates.h"
#include "game/ui/panels/ui_panel.h"
#include "marketing_sdk/core/ads/ad_manager.h"
#include "marketing_sdk/core/marketing_sdk.h"
#include "marketing_sdk/core/ui/dummy_interstitial_ad.h"
#include "marketing_sdk/core/ui/dummy_rewarded_ad.h"
#include "marketing_sdk/dummy/dummy_ad_platform.h"
#include "marketing_sdk/production/services/service_hub.h"
#include "minigames/redlight/doll_controller.h"
#include "minigames/redlight/red_light_level_controller.h"
#include "minigames/redlight/red_light_panel.h"
#include "minigames/redlight/red_light_runner.h"
#include "minigames/redlight/red_light_templates.h"
#include "video_recording/creative_video_recording.h"
#include "video_recording/video_recording_templates.h"

namespace app {

using MiniGames::RedLight::Scripts::RedLightLevelController;

GameSession::GameSession(Player& player) : _player(player), _runners(player.trace()) {}

GameSession::~GameSession() {
  // The services go with the run: what their outbox holds is written now.
  Orvane::MarketingSDK::Production::Services::ServiceHub::Reset();
  // The callbacks capture this, so they are removed before the members they use are destroyed.
  Level::LevelManager::OnLevelCreated.Remove(_levelToken);
  _sounds.reset();
  _player.afterFrame().Remove(_frameToken);
  _player.afterFrame().Remove(_gizmoToken);
  _player.afterFrame().Remove(_returnToken);
}

bool GameSession::Load() {
  // Before the scene, so the page keeps the SDK's first lines.
  _sdkPage = std::make_unique<SdkDebugPage>();
  Game::RegisterGameTemplates();
  MiniGames::RedLight::Scripts::RegisterRedLight();
  SetUpMarketingServices(_player.world(), _player.dataDirectory(), _player.options().marketingSettings);
  if (!Game::LoadMainScene(_player.world())) return false;
  // Comes after the main scene is loaded, because the recorder's object is added to it.
  // ReloadScene doesn't repeat this step.
  if (_player.options().recording()) AddRecorder();
  if (!BindScene()) return false;
  // The event is static and outlives a scene, so it is subscribed to here once. In BindScene,
  // every return from the gallery would add another listener and each level would be handled
  // twice.
  _levelToken =
      Level::LevelManager::OnLevelCreated.Add([this](Level::LevelManager* level) { OnLevel(level); });
  // The scene is built anew between frames, never inside one.
  _returnToken = _player.afterFrame().Add([this] {
    if (_returnPending) ReloadScene();
  });
  // Without an open trace nothing is registered, which saves the per-frame search for the panel's
  // texts.
  if (_player.trace().isOpen()) _frameToken = _player.afterFrame().Add([this] { TraceFrame(); });
  _gizmoToken = _player.afterFrame().Add([this] {
    if (const RedLightLevelController* race = _race.get(); race && _player.DebugLinesShown())
      _gizmos.Draw(*race);
  });
  _player.SetAutopilotView(std::make_unique<GameAutopilotView>());
  // Runs when the summary is asked for, so it reads the tallies as they stand then. Timeouts are
  // derived: 3 lost with 2 caught gives 1 timed out.
  _player.SetTraceSummary([this] {
    return nlohmann::json{
        {"races", _won + _lost}, {"won", _won}, {"caught", _caught}, {"timed_out", _lost - _caught}};
  });
  if (engine::DebugOverlay* overlay = _player.debugOverlay()) {
    overlay->AddSection("Game", [this] { DrawDebugSection(); });
    overlay->AddSection("SDK", [this] { _sdkPage->Draw(); });
  }
  return true;
}

// Finds the level by its ID, not its position in the list, and makes it the whole campaign: level
// 7 turns levelOrder into "7". Nothing is changed when the ID isn't found.
bool GameSession::PlayOnly(GameManager& manager, int32_t level) {
  LevelController* levels =
      manager.gameplayController ? manager.gameplayController->levelController.get() : nullptr;
  if (!levels) {
    engine::Log::Error("GameSession::Load(): the main scene has no level controller");
    return false;
  }
  std::string known;
  for (const auto& data : levels->levelData) {
    if (!data) continue;
    if (data->levelID == level) {
      // Read at the controller's start, the frame after the scene was built.
      levels->levelOrder = std::to_string(level);
      levels->isRandomActive = false;
      return true;
    }
    // Collects the IDs passed over, such as "1, 2, 5", for the error message below.
    known += (known.empty() ? "" : ", ") + std::to_string(data->levelID);
  }
  engine::Log::Error("GameSession::Load(): there is no level {} (the levels are {})", level, known);
  return false;
}

// Attaches to the scene that was just built, so it must follow a successful LoadMainScene. The
// level restriction is applied here because a rebuilt scene has a new level controller, which
// would otherwise play the full campaign.
bool GameSession::BindScene() {
  GameManager* manager = GameManager::Instance();
  if (!manager) {
    engine::Log::Error("GameSession: the main scene has no game manager");
    return false;
  }
  if (_player.options().level && !PlayOnly(*manager, *_player.options().level)) return false;
  manager->OnGameStateChanged.Add([this](GameState from, GameState to) { OnState(from, to); }, manager);
  // Replaces the sounds of the previous scene, if there were any, with ones attached to the new
  // controller.
  _sounds = std::make_unique<RaceSounds>(_player.world());
  _sounds->Attach(*manager->gameplayController);
  engine::GameObject* canvas = _player.world().activeScene().Find("Canvas");
  for (auto* panel : canvas ? canvas->GetComponentsInChildren<UI::Panels::UIPanel>(true)
                            : std::vector<UI::Panels::UIPanel*>{}) {
    // Copied into both callbacks, so they don't depend on a reference into the panel's object.
    const std::string name = panel->gameObject().name();
    panel->OnPanelShown.Add([this, name] { _player.trace().Panel(name, true); }, panel);
    panel->OnPanelHidden.Add([this, name] { _player.trace().Panel(name, false); }, panel);
  }
  return true;
}

void GameSession::OpenGallery() {
  // Kept for later visits: it remembers that its debug section was added, and that section points
  // back at it.
  if (!_gallery) _gallery = std::make_unique<GallerySession>(_player);
  _inGallery = true;
  _gallery->Load([this] { ReturnToGame(); });
}

void GameSession::ReturnToGame() {
  // Only sets a flag, since the call comes from a button in the middle of a frame. The after-frame
  // callback does the reload. Outside the gallery the call does nothing, and repeated calls lead
  // to one reload.
  if (_inGallery) _returnPending = true;
}

void GameSession::ReloadScene() {
  // Cleared before the work starts, so a failed reload is logged once and not tried again after
  // every frame.
  _returnPending = false;
  _inGallery = false;
  // The SDK outlives scene loads; the scene built anew makes its own, which would refuse to run
  // beside the old one. So the old one goes, and the game starts over as at launch.
  if (auto* sdk = Orvane::MarketingSDK::Core::MarketingSDK::Instance())
    _player.world().DestroyImmediate(&sdk->gameObject());
  if (!Game::LoadMainScene(_player.world()) || !BindScene())
    engine::Log::Error("GameSession: the game could not be started again after the widget gallery");
}

void GameSession::AddRecorder() {
  namespace Recording = Orvane::Creative::VideoRecording;
  Recording::RegisterVideoRecordingTemplates();
  // Set before the component is created below. An empty option leaves the recorder's own file name
  // in place.
  if (!_player.options().recordSettings.empty())
    Recording::CreativeVideoRecording::SetSettingsFileName(_player.options().recordSettings);
  // The recorder's object of the first scene, with the icon authored on it before it wakes.
  engine::BuildScope scope(_player.world());
  auto* recorder = _player.world()
                       .CreateObject("CreativeVideoRecording")
                       ->AddComponent<Recording::CreativeVideoRecording>();
  recorder->gameIcon = MakeGameIcon();
}

void GameSession::DrawDebugSection() {
  // The game's scene is gone while the gallery shows, so the state and level lines below are
  // skipped.
  if (_inGallery) {
    if (ImGui::Button("Back to the game")) ReturnToGame();
    return;
  }
  if (ImGui::Button("Widget gallery")) OpenGallery();
  const GameManager* manager = GameManager::Instance();
  ImGui::Text("state %s", manager ? ToString(manager->CurrentGameState()) : "none");
  // shown is a copy that the checkbox flips when clicked. Checkbox returns true only then, so the
  // player is told about changes and not on every draw.
  if (bool shown = _player.DebugLinesShown(); ImGui::Checkbox("debug lines (F2)", &shown))
    _player.ShowDebugLines(shown);
  ImGui::Text("stored level %d, races %d won / %d lost", Save::LevelSaveData::GetLevel(), _won, _lost);
  const LevelController* levels = manager ? manager->gameplayController->levelController.get() : nullptr;
  if (levels && levels->activeLevel)
    ImGui::Text("level %s", levels->activeLevel->gameObject().name().c_str());
  if (const RedLightLevelController* race = _race.get())
    ImGui::Text("light %s, turn %d, %.1f s left", RedLightLevelController::ToString(race->currentLight),
                race->turn, race->timeLeft());
}

// Counts a result on entering a finish state. A lost race is put down to being caught when the
// player's runner is dead at that moment, so this relies on isDied being set before the state
// changes. With no race level the loss counts, but not as caught.
void GameSession::OnState(GameState from, GameState to) {
  _states.push_back(to);
  if (to == GameState::FinishSuccess) ++_won;
  if (to == GameState::FinishFail) {
    ++_lost;
    const RedLightLevelController* race = _race.get();
    const auto* player = race ? race->player.get() : nullptr;
    if (player && player->isDied) ++_caught;
  }
  _player.trace().State(ToString(from), ToString(to));
  // Headless runs tell the console what happens, so a run reads as a story.
  if (_player.options().headless && !_player.options().quiet)
    fmt::print("{:7.2f}s  {} -> {}  (stored level {})\n", engine::Time::UnscaledTime(), ToString(from),
               ToString(to), Save::LevelSaveData::GetLevel());
}

// Runs for each level created, whatever its type, and moves everything that follows a race over to
// the new one.
void GameSession::OnLevel(Level::LevelManager* level) {
  const GameManager* manager = GameManager::Instance();
  const LevelController* levels = manager ? manager->gameplayController->levelController.get() : nullptr;
  // 0 stands for no active level data, so the trace still gets a level entry.
  const int id = levels && levels->activeLevelData ? levels->activeLevelData->levelID : 0;
  _player.trace().Level(std::to_string(id), level->gameObject().name());
  // Drops what was remembered of the last level's runners before the new ones are polled.
  _runners.Reset();
  // Null for a level of another kind, which switches off the gizmos, runner polling and race lines
  // until the next race.
  _race = dynamic_cast<RedLightLevelController*>(level);
  if (_race && _sounds) _sounds->OnRace(*_race);
  if (_race)
    for (auto* runner :
         _race->gameObject().GetComponentsInChildren<MiniGames::RedLight::Scripts::RedLightRunner>())
      runner->gameObject().AddComponent<FigureHitPoints>()->Follow(*runner);
  if (_race && _player.trace().isOpen()) {
    // These two listeners belong to this race object, so each new race needs its own.
    _race->lightActivated.Add(
        [this](RedLightLevelController::LightColor light) {
          _player.trace().Light(RedLightLevelController::ToString(light));
        },
        _race.get());
    _race->OnWarningChanged.Add([this](bool shown) { _player.trace().Warning(shown); }, _race.get());
  }
}

// Captions, the countdown and runners are polled once after each frame, unlike states, panels and
// lights, which report through events.
void GameSession::TraceFrame() {
  TraceTexts();
  if (_race) _runners.Poll(*_race);
}

// Compares the shown texts with the last ones recorded and traces only the differences, so a
// countdown that stays on one number for many frames gives one entry. The remembered texts carry
// over between levels.
void GameSession::TraceTexts() {
  // Looked up every frame because a reload or the gallery replaces the scene, and a kept pointer
  // would dangle.
  auto* hud = _player.world().activeScene().Find("RedLightPanel");
  auto* panel = hud ? hud->GetComponent<UI::Panels::RedLightPanel>() : nullptr;
  if (!panel) return;
  if (panel->infoText && panel->infoText->text() != _caption) {
    _caption = panel->infoText->text();
    _player.trace().Caption(_caption);
  }
  if (panel->timeText && panel->timeText->text() != _countdown) {
    _countdown = panel->timeText->text();
    _player.trace().Countdown(_countdown);
  }
}

// Races are the sum of won and lost, so one still being run isn't counted. The state is read from
// the live manager, not from the recorded list, and reads "none" when there is no manager.
std::string GameSession::Summary() const {
  const GameManager* manager = GameManager::Instance();
  return fmt::format("{} races: {} won, {} lost; last state {}; stored level {}", _won + _lost, _won, _lost,
                     manager ? ToString(manager->CurrentGameState()) : "none",
                     Save::LevelSaveData::GetLevel());
}

AutopilotView::Screen GameAutopilotView::screen() const {
  const GameManager* manager = GameManager::Instance();
  if (!manager) return Screen::Other;
  switch (manager->CurrentGameState()) {
    case GameState::Menu: return Screen::Menu;
    case GameState::Gameplay: return Screen::Race;
    case GameState::FinishSuccess: return Screen::Won;
    case GameState::FinishFail: return Screen::Lost;
    // States without a screen of their own.
    default: return Screen::Other;
  }
}

// Answers false whenever part of the game is missing, so the autopilot stands still unless a race
// is shown to be green.
bool GameAutopilotView::SafeToRun() const {
  const GameManager* manager = GameManager::Instance();
  if (!manager || !manager->gameplayController || !manager->gameplayController->levelController) return false;
  auto* race =
      dynamic_cast<RedLightLevelController*>(manager->gameplayController->levelController->activeLevel.get());
  if (!race || race->gameState != RedLightLevelController::GameState::Green) return false;
  // The doll turns towards the runners half a second before red: that is the moment to stop.
  const auto* doll = race->dollController.get();
  // With no head to watch, the green light alone decides.
  if (!doll || !doll->head) return true;
  return doll->IsFacingAway();
}

// Gives the screen position of the close button on the open dummy ad, or nothing when another ad
// platform is in use or no ad is showing. The interstitial is looked at first, then the rewarded
// ad.
std::optional<engine::Vector2> GameAutopilotView::OpenAdClose() const {
  using Orvane::MarketingSDK::Dummy::Ads::DummyAdPlatform;
  auto* ads = Orvane::MarketingSDK::Core::MarketingSDK::Ads();
  auto* dummy = ads ? dynamic_cast<DummyAdPlatform*>(ads->adPlatform.get()) : nullptr;
  if (!dummy) return std::nullopt;
  engine::Button* close = nullptr;
  // A view can exist while hidden, so being active in the hierarchy is what counts as open.
  if (auto* view = dummy->InterstitialView(); view && view->gameObject().activeInHierarchy())
    close = view->closeButton.get();
  else if (auto* view = dummy->RewardedView(); view && view->gameObject().activeInHierarchy())
    close = view->closeButton.get();
  auto* rect = close ? close->GetComponent<engine::RectTransform>() : nullptr;
  engine::Canvas* nearest = rect ? rect->gameObject().GetComponentInParent<engine::Canvas>() : nullptr;
  // The button may sit in a nested canvas, so the event camera is taken from the root one.
  engine::Canvas* canvas = nearest ? nearest->rootCanvas() : nullptr;
  if (!canvas) return std::nullopt;
  engine::Vector3 corners[4];
  rect->GetWorldCorners(corners);
  // Corners 0 and 2 lie diagonally opposite, so their average is the middle: (100, 200) and (140,
  // 240) give (120, 220). Unlike the rect's own position, this doesn't depend on the pivot.
  const engine::Vector3 centre = (corners[0] + corners[2]) * 0.5f;
  return engine::RectTransformUtility::WorldToScreenPoint(canvas->eventCamera(), centre);
}

std::optional<engine::Vector2> GameAutopilotView::ObjectCentre(std::string_view name) const {
  return UiLocator().ObjectCentre(name);
}

engine::Vector2 GameAutopilotView::ScreenCentre() const { return UiLocator().ScreenCentre(); }

}  // namespace app
