// Whole headless runs of the redlight player over the shipped assets, observed through the trace.
#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>

#include "app/player/game_session.h"
#include "app/player/player.h"
#include "app/player/runner_numbers.h"
#include "app/player/ui_locator.h"
#include "engine/backend/sdl/debug_overlay.h"
#include "engine/backend/sdl/png_file.h"
#include "engine/backend/sdl/sdl_backend.h"
#include "engine/backend/sdl/ttf_font.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/data/player_prefs.h"
#include "engine/data/resources.h"
#include "engine/data/templates.h"
#include "engine/input/input_system.h"
#include "engine/input/key_code.h"
#include "engine/scene/audio_mixer.h"
#include "engine/scene/camera.h"
#include "engine/scene/directional_light.h"
#include "engine/scene/renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "game/game_manager.h"
#include "game/gameplay_controller.h"
#include "game/level/level_controller.h"
#include "game/level/level_manager.h"
#include "marketing_sdk/core/marketing_sdk.h"
#include "minigames/redlight/red_light_level_controller.h"
#include "tests/app/player/player_run_test.h"
#include "tests/support/recording_mixer.h"
#include "tests/support/source_tree.h"

namespace app {
namespace {

namespace fs = std::filesystem;

class GameRunTest : public PlayerRunTest {
 protected:
  GameRunTest() : PlayerRunTest("redlight_run") {}
  void SetUp() override {
    PlayerRunTest::SetUp();
    options.headless = true;
    options.tracePath = (dir / "trace.jsonl").string();
  }
  // Plays the run; returns its exit code.
  int Play() {
    Player player(options);
    if (auto code = player.Start()) return *code;
    GameSession game(player);
    if (!game.Load()) return -1;
    testing::internal::CaptureStdout();
    const int code = player.Run();
    testing::internal::GetCapturedStdout();
    won = game.racesWon();
    lost = game.racesLost();
    return code;
  }
  std::vector<nlohmann::json> Trace(const char* type) {
    std::vector<nlohmann::json> lines;
    std::ifstream in(dir / "trace.jsonl");
    for (std::string line; std::getline(in, line);) {
      auto json = nlohmann::json::parse(line);
      if (json["type"] == type) lines.push_back(std::move(json));
    }
    return lines;
  }
  std::vector<std::string> States() {
    std::vector<std::string> to;
    for (const auto& line : Trace("state")) to.push_back(line["to"]);
    return to;
  }

  int won = 0, lost = 0;
};

TEST_F(GameRunTest, AutoplayWinsTheFirstLevelAndGoesOnToTheNext) {
  options.autoplay = true;
  options.seconds = 40;  // the tutorial takes about 24 s, then done, the interstitial and start
  ASSERT_EQ(Play(), 0);
  EXPECT_GE(won, 1);
  EXPECT_EQ(lost, 0);
  const auto states = States();
  ASSERT_GE(states.size(), 6u);
  EXPECT_EQ(std::vector<std::string>(states.begin(), states.begin() + 6),
            (std::vector<std::string>{"Loading", "Menu", "Gameplay", "FinishSuccess", "Menu", "Gameplay"}));
  const auto levels = Trace("level");
  ASSERT_GE(levels.size(), 2u);
  EXPECT_EQ(levels[0]["id"], "1");
  EXPECT_EQ(levels[1]["id"], "2") << "done after a win builds the next level";
  bool stored = false;
  for (const auto& pref : Trace("pref")) stored |= pref["key"] == "Level" && pref["value"] == 2;
  EXPECT_TRUE(stored) << "the win advanced the stored level";
  std::set<std::string> lights;
  for (const auto& light : Trace("light")) lights.insert(light["color"]);
  EXPECT_EQ(lights, (std::set<std::string>{"Green", "Red"}));
  int playerWins = 0, playerDeaths = 0;
  for (const auto& runner : Trace("runner")) {
    if (runner["player"] != true) continue;
    playerWins += runner["event"] == "won";
    playerDeaths += runner["event"] != "won";
  }
  EXPECT_EQ(playerWins, won);
  EXPECT_EQ(playerDeaths, 0) << "the autopilot stops for every turn of the doll";
}

TEST_F(GameRunTest, ALevelFlagPlaysThatLevelRaceAfterRace) {
  options.autoplay = true;
  options.level = 2;
  options.seconds = 70;  // two races and their result screens
  ASSERT_EQ(Play(), 0);
  ASSERT_GE(won + lost, 2);
  const auto levels = Trace("level");
  ASSERT_GE(levels.size(), 2u);
  for (const auto& level : levels) EXPECT_EQ(level["id"], "2");

  options.level = 99;
  Player player(options);
  ASSERT_FALSE(player.Start());
  GameSession game(player);
  EXPECT_FALSE(game.Load()) << "a level the table does not have stops the run";
}

TEST_F(GameRunTest, ScriptThatHoldsThroughARedLosesTheRace) {
  std::ofstream(dir / "touches.txt") << "3.5 press @StartButton\n"
                                        "3.6 release @StartButton\n"
                                        "6.5 press   # run on the first green and never stop\n";
  options.scriptPath = (dir / "touches.txt").string();
  options.seconds = 25;
  ASSERT_EQ(Play(), 0);
  EXPECT_EQ(won, 0);
  EXPECT_EQ(lost, 1);
  EXPECT_EQ(States(), (std::vector<std::string>{"Loading", "Menu", "Gameplay", "FinishFail"}));
  std::vector<std::string> player;
  for (const auto& runner : Trace("runner"))
    if (runner["player"] == true) player.push_back(runner["event"]);
  EXPECT_EQ(player, (std::vector<std::string>{"caught", "killed"}));
  const auto lights = Trace("light");
  ASSERT_GE(lights.size(), 3u);
  EXPECT_EQ(lights[0]["color"], "Red") << "the starting light";
  EXPECT_EQ(lights[1]["color"], "Green");
  EXPECT_EQ(lights[2]["color"], "Red");
}

TEST_F(GameRunTest, AFallenRunnersHitPointsLieWithItsBody) {
  std::ofstream(dir / "touches.txt") << "3.5 press @StartButton\n"
                                        "3.6 release @StartButton\n"
                                        "6.5 press   # run into the first red\n";
  options.scriptPath = (dir / "touches.txt").string();
  options.seconds = 15;  // shot at about 12.3 s, in slow motion; fallen by 15 s
  Player player(options);
  ASSERT_EQ(player.Start(), std::nullopt);
  GameSession game(player);
  ASSERT_TRUE(game.Load());
  std::vector<float> standing;  // the points' heights while the runner still stood
  auto heights = [&] {
    std::vector<float> ys;
    if (auto* runner = player.world().activeScene().Find("Player"))
      for (int i = 0; i < runner->childCount(); ++i)
        if (const auto* point = runner->GetChild(i); point->name().rfind("HitPoint", 0) == 0)
          ys.push_back(point->transform().position().y);
    return ys;
  };
  player.afterFrame().Add([&] {
    if (engine::Time::UnscaledTime() < 6.0) standing = heights();
  });
  testing::internal::CaptureStdout();
  ASSERT_EQ(player.Run(), 0);
  testing::internal::GetCapturedStdout();
  ASSERT_EQ(lost, 0) << "the failure screen comes later";
  const std::vector<float> fallen = heights();
  ASSERT_FALSE(standing.empty());
  ASSERT_EQ(fallen.size(), standing.size());
  for (size_t i = 0; i < fallen.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_GT(standing[i], 1.0f) << "on the standing body, chest high or more";
    EXPECT_LT(fallen[i], 0.6f) << "down with the body that lies on the ground";
  }
}

TEST_F(GameRunTest, ScriptPressesTheStartButtonByName) {
  std::ofstream(dir / "touches.txt") << "# the menu comes after the 3 s loading\n"
                                        "4.0 press @StartButton\n"
                                        "4.1 release @StartButton\n";
  options.scriptPath = (dir / "touches.txt").string();
  options.seconds = 5;
  ASSERT_EQ(Play(), 0);
  const auto states = Trace("state");
  ASSERT_GE(states.size(), 3u);
  EXPECT_EQ(states[2]["to"], "Gameplay");
  EXPECT_NEAR(states[2]["real"].get<double>(), 4.0, 0.05) << "on the press, not the release";
}

TEST_F(GameRunTest, WithoutTouchesTheGameWaitsInTheMenu) {
  options.seconds = 6;
  ASSERT_EQ(Play(), 0);
  EXPECT_EQ(States(), (std::vector<std::string>{"Loading", "Menu"}));
}

TEST_F(GameRunTest, RaceCameraLooksAtThePlayerFromBehindAndAboveWithTheDollInView) {
  options.autoplay = true;
  options.seconds = 9;  // the race starts at about 3.5 s; the view has blended in by 6 s
  Player player(options);
  ASSERT_EQ(player.Start(), std::nullopt);
  GameSession game(player);
  ASSERT_TRUE(game.Load());
  int checked = 0;
  double raceStart = -1;
  player.afterFrame().Add([&] {
    GameManager* manager = GameManager::Instance();
    if (!manager || manager->CurrentGameState() != GameState::Gameplay) return;
    const double now = engine::Time::UnscaledTime();
    if (raceStart < 0) raceStart = now;
    if (now - raceStart < 2.0) return;  // the start view is still blending into the race view
    engine::Camera* camera = engine::Camera::main();
    engine::GameObject* runner = player.world().activeScene().Find("Player");
    engine::GameObject* doll = player.world().activeScene().Find("Doll");
    ASSERT_TRUE(camera && runner && doll);
    const engine::Vector3 eye = camera->transform().position(), at = runner->transform().position();
    EXPECT_GT(eye.y, at.y + 3.0f) << "above the runner";
    EXPECT_LT(eye.z, at.z - 3.0f) << "behind the runner";
    // The runner's chest in the lower half of the view (under the HUD), the doll's head in view.
    const engine::Vector3 runnerOnScreen = camera->WorldToViewportPoint(at + engine::Vector3(0, 1, 0));
    const engine::Vector3 dollOnScreen =
        camera->WorldToViewportPoint(doll->transform().position() + engine::Vector3(0, 5, 0));
    for (const engine::Vector3& p : {runnerOnScreen, dollOnScreen}) {
      EXPECT_GT(p.z, 0.0f) << "in front of the camera";
      EXPECT_GT(p.x, 0.0f);
      EXPECT_LT(p.x, 1.0f);
      EXPECT_GT(p.y, 0.0f);
      EXPECT_LT(p.y, 1.0f);
    }
    EXPECT_LT(runnerOnScreen.y, 0.5f);
    engine::GameObject* number =
        runner->transform().Find("Number") ? &runner->transform().Find("Number")->gameObject() : nullptr;
    ASSERT_NE(number, nullptr);
    EXPECT_GT(number->transform().position().y, at.y + 2.0f) << "the runner's number floats over its head";
    EXPECT_GT(dollOnScreen.y, runnerOnScreen.y);
    ++checked;
  });
  ASSERT_EQ(player.Run(), 0);
  EXPECT_GT(checked, 0) << "the race was under way";
}

// Plays an autopiloted run of about one won race and returns the clips it started; prepare
// runs once the player has started (its preferences are open), before the game is built.
std::vector<std::string> HearRun(PlayerOptions options, int& won, const std::function<void()>& prepare = {}) {
  options.autoplay = true;
  options.seconds = 30;  // one race won, with its cues, shots and chime
  Player player(options);
  if (player.Start()) return {};
  if (prepare) prepare();
  engine::testing::RecordingMixer& mixer = engine::testing::InstallRecordingMixer();
  GameSession game(player);
  if (!game.Load()) return {};
  testing::internal::CaptureStdout();
  player.Run();
  testing::internal::GetCapturedStdout();
  won = game.racesWon();
  std::vector<std::string> started = mixer.started;
  engine::AudioMixer::Reset();
  return started;
}

TEST_F(GameRunTest, RaceSoundsFollowTheLightsTheShotsAndTheWin) {
  const std::vector<std::string> started = HearRun(options, won);
  std::vector<std::string> lights, heard;
  for (const auto& light : Trace("light"))
    lights.push_back("Sounds/" + light["color"].get<std::string>() + "Light");
  int shots = 0, wins = 0, cries = 0, warnings = 0;
  for (const std::string& clip : started) {
    if (clip == "Sounds/GreenLight" || clip == "Sounds/RedLight") heard.push_back(clip);
    shots += clip == "Sounds/Shot";
    wins += clip == "Sounds/PointCollect";
    cries += clip == "Sounds/FailCry";
    warnings += clip == "Sounds/Warning";
  }
  EXPECT_EQ(heard, lights) << "a cue for every light, in order";
  int warned = 0;
  for (const auto& line : Trace("warning")) warned += line["shown"] == true;
  EXPECT_GT(warned, 0);
  EXPECT_EQ(warnings, warned) << "the rising cue for every warning";
  int kills = 0;
  for (const auto& runner : Trace("runner")) kills += runner["event"] == "killed";
  ASSERT_GT(kills, 0) << "the guards shot someone";
  EXPECT_GE(shots, kills);
  ASSERT_EQ(won, 1);
  EXPECT_EQ(wins, 1);
  EXPECT_EQ(cries, 0);
}

TEST_F(GameRunTest, StoredSoundSettingOffSilencesTheRace) {
  const std::vector<std::string> started =
      HearRun(options, won, [] { engine::PlayerPrefs::SetInt("IsSoundEnabled", 0); });
  ASSERT_EQ(won, 1) << "the race ran";
  EXPECT_EQ(started, std::vector<std::string>{});
}

// Screen rectangle (x0, y0, x1, y1) of a renderer's mesh as a camera sees it; none when part of
// it is behind the camera.
std::optional<engine::Vector4> Projected(const engine::Camera& camera, const engine::Renderer& r) {
  if (!r.mesh) return std::nullopt;
  const engine::Matrix4x4 toWorld = r.transform().localToWorldMatrix();
  engine::Vector4 box{1e9f, 1e9f, -1e9f, -1e9f};
  for (const engine::Vector3& v : r.mesh->vertices) {
    const engine::Vector3 s = camera.WorldToScreenPoint(engine::MultiplyPoint(toWorld, v));
    if (s.z <= camera.nearClipPlane) return std::nullopt;
    box = {std::min(box.x, s.x), std::min(box.y, s.y), std::max(box.z, s.x), std::max(box.w, s.y)};
  }
  return box;
}

bool Overlap(const engine::Vector4& a, const engine::Vector4& b) {
  return a.x < b.z && b.x < a.z && a.y < b.w && b.y < a.w;
}

TEST_F(GameRunTest, HudTextNeverCoversTheDollsHeadOnAnyLevel) {
  // Headless, but with the shipped fonts, so texts are laid out as the window draws them.
  const std::string fonts = (engine::testing::AssetsDir() / "Fonts").string() + "/";
  engine::Font::InstallDefault(engine::TtfFont::Open(fonts + "DejaVuSans.ttf", "DejaVuSans"));
  engine::Font::InstallDefault(engine::TtfFont::Open(fonts + "DejaVuSans-Bold.ttf", "DejaVuSans-Bold"),
                               engine::FontStyle::Bold);
  options.autoplay = true;
  options.seconds = 260;  // the seven levels, won one after the other
  Player player(options);
  ASSERT_EQ(player.Start(), std::nullopt);
  GameSession game(player);
  ASSERT_TRUE(game.Load());
  std::set<std::string> levelsChecked;
  int frames = 0, texts = 0;
  player.afterFrame().Add([&] {
    GameManager* manager = GameManager::Instance();
    if (!manager || manager->CurrentGameState() != GameState::Gameplay || ++frames % 10) return;
    engine::Camera* camera = engine::Camera::main();
    engine::GameObject* head = player.world().activeScene().Find("Head");
    engine::GameObject* hud = player.world().activeScene().Find("RedLightPanel");
    ASSERT_TRUE(camera && head && hud);
    std::optional<engine::Vector4> headRect;
    for (auto* part : head->GetComponentsInChildren<engine::Renderer>()) {
      const auto r = Projected(*camera, *part);
      if (!r) return;  // the doll's own view: the head is behind the camera
      headRect = headRect ? engine::Vector4(std::min(headRect->x, r->x), std::min(headRect->y, r->y),
                                            std::max(headRect->z, r->z), std::max(headRect->w, r->w))
                          : *r;
    }
    if (!headRect) return;
    engine::UISystem::Current()->RebuildDirtyGraphics();
    for (auto* text : hud->GetComponentsInChildren<engine::Text>()) {
      if (text->text().empty() || !text->isActiveAndEnabled()) continue;
      const engine::Matrix4x4 toWorld = text->transform().localToWorldMatrix();
      engine::Vector4 box{1e9f, 1e9f, -1e9f, -1e9f};
      for (const auto& v : text->mesh().vertices) {
        const engine::Vector3 p = engine::MultiplyPoint(toWorld, v.position);
        box = {std::min(box.x, p.x), std::min(box.y, p.y), std::max(box.z, p.x), std::max(box.w, p.y)};
      }
      if (text->mesh().vertices.empty()) continue;
      ++texts;
      EXPECT_FALSE(Overlap(box, *headRect))
          << "\"" << text->text() << "\" over the head at frame " << engine::Time::FrameCount() << ": text "
          << box.x << ".." << box.z << ", head " << headRect->x << ".." << headRect->z;
    }
    levelsChecked.insert(manager->gameplayController->levelController->activeLevel->gameObject().name());
  });
  ASSERT_EQ(player.Run(), 0);
  engine::Font::InstallDefault(nullptr);
  engine::Font::InstallDefault(nullptr, engine::FontStyle::Bold);
  EXPECT_EQ(levelsChecked.size(), 7u) << "every level was played with the head in view";
  EXPECT_GT(texts, 500);
}

TEST_F(GameRunTest, RunnerNumbersOnLevelSevenNeverOverlapAndStaySmall) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  options.headless = false;
  options.autoplay = true;
  options.fps = 10;
  options.seconds = 6.4;  // the menu at 3 s, the first green 3 s after the start
  options.screenshotPath = (dir / "level7.png").string();
  Player player(options);
  ASSERT_EQ(player.Start(), std::nullopt);
  engine::PlayerPrefs::SetInt("Level", 7);  // forty bots in rows behind the player
  GameSession game(player);
  ASSERT_TRUE(game.Load());
  auto* window = dynamic_cast<engine::SdlBackend*>(&player.backend());
  ASSERT_NE(window, nullptr);
  std::vector<engine::SceneLabel> labels;
  player.afterFrame().Add([&] {
    GameManager* manager = GameManager::Instance();
    auto* race = manager ? dynamic_cast<MiniGames::RedLight::Scripts::RedLightLevelController*>(
                               manager->gameplayController->levelController->activeLevel.get())
                         : nullptr;
    if (labels.empty() && race &&
        race->currentLight == MiniGames::RedLight::Scripts::RedLightLevelController::LightColor::Green)
      labels = window->renderer().ui().sceneLabels();  // the first frame of green
  });
  ASSERT_EQ(player.Run(), 0);
  ASSERT_GT(labels.size(), 25u) << "the numbers in front of the camera were laid out";
  const float height = static_cast<float>(window->lastFrame().height);
  std::vector<engine::Rect> shown;
  for (const engine::SceneLabel& label : labels) {
    if (label.hidden) continue;
    const engine::Rect r = label.screenRect();
    EXPECT_LE(r.height, RunnerNumbers::kMaxHeight * height + 0.5f) << "capped on the screen";
    for (const engine::Rect& other : shown) EXPECT_FALSE(r.Overlaps(other)) << "two numbers drawn into one";
    shown.push_back(r);
  }
  int onScreen = 0;
  for (const engine::Rect& r : shown)
    onScreen += r.xMax() > 0 && r.xMin() < window->lastFrame().width && r.yMax() > 0 && r.yMin() < height;
  EXPECT_GE(onScreen, 12) << "the crowd in view still shows its numbers";
}

TEST_F(GameRunTest, TheSunThrowsShadowsOnTheSandAtTheDefaultQuality) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  options.headless = false;
  options.autoplay = true;
  options.fps = 10;
  options.seconds = 8.5;  // running on the first green
  options.screenshotPath = (dir / "shadow.png").string();
  Player player(options);
  ASSERT_EQ(player.Start(), std::nullopt);
  GameSession game(player);
  ASSERT_TRUE(game.Load());
  ASSERT_EQ(player.Run(), 0);
  auto* window = dynamic_cast<engine::SdlBackend*>(&player.backend());
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(window->renderer().scene().shadowsDrawn()) << "shadows are on at the default quality";
  const engine::DirectionalLight* sun = engine::DirectionalLight::main();
  ASSERT_NE(sun, nullptr) << "the main scene has a sun";
  // The doll stands alone at the far end, so the sand round its foot is free of runners (the
  // player's own shadow often falls on a bot beside it). Where the sun throws the shadow of its
  // body on the ground is clearly darker than the same distance on the sunny side.
  const engine::Vector3 d = sun->direction();
  ASSERT_LT(d.y, -0.1f);
  const engine::GameObject* doll = player.world().activeScene().Find("Doll");
  ASSERT_NE(doll, nullptr);
  const engine::Vector3 foot = doll->transform().position();
  const engine::Vector3 ground = engine::Vector3(d.x, 0.0f, d.z) * (1.0f / -d.y);  // per unit of height
  const engine::Camera* camera = engine::Camera::main();
  const engine::RgbaImage& frame = window->lastFrame();
  auto brightness = [&](engine::Vector3 world) {
    const engine::Vector3 s = camera->WorldToScreenPoint(world);
    const uint8_t* p = frame.At(int(s.x), frame.height - 1 - int(s.y));
    return p[0] + p[1] + p[2];
  };
  for (float height : {2.5f, 3.5f}) {
    SCOPED_TRACE(height);
    const int shaded = brightness(foot + ground * height), sunny = brightness(foot - ground * height);
    EXPECT_LT(shaded, sunny * 0.85) << "the doll's shadow lies on the sand (" << shaded << " vs " << sunny
                                    << ")";
  }
}

TEST_F(GameRunTest, WindowOffscreenDrawsTheMenuAfter120Frames) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  options.headless = false;
  options.fps = 30;  // 120 frames reach the menu after the 3 s loading
  options.frames = 120;
  options.screenshotPath = (dir / "menu.png").string();
  Player player(options);
  ASSERT_EQ(player.Start(), std::nullopt);
  GameSession game(player);
  ASSERT_TRUE(game.Load());
  ASSERT_EQ(player.Run(), 0);
  EXPECT_EQ(States(), (std::vector<std::string>{"Loading", "Menu"}));

  const engine::RgbaImage shot = engine::ReadPng(options.screenshotPath);
  ASSERT_EQ(shot.width, 540);
  std::set<uint32_t> colours;
  for (size_t i = 0; i < shot.pixels.size(); i += 4 * 97)
    colours.insert(shot.pixels[i] << 16 | shot.pixels[i + 1] << 8 | shot.pixels[i + 2]);
  EXPECT_GT(colours.size(), 16u);
  // The start button is drawn where the UI says it is (below its centred label).
  const auto start = UiLocator().ObjectCentre("StartButton");
  ASSERT_TRUE(start);
  const uint8_t* button = shot.At(int(start->x), shot.height - 1 - int(start->y - 40));
  EXPECT_GT(button[1], button[0] + 60);
  EXPECT_GT(button[1], button[2] + 60) << "the green start button";
}

#if !defined(__SANITIZE_ADDRESS__)
// Resident memory of this process (the test's own): VmRSS now, VmHWM its peak, in MiB.
double ProcessMemoryMiB(const char* field) {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind(field, 0) == 0) return std::stod(line.substr(std::strlen(field) + 1)) / 1024.0;
  return -1.0;
}
#endif

TEST_F(GameRunTest, WindowOffscreenIsPacedReachesTheMenuOnTimeAndKeepsItsMemory) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  options.headless = false;
  options.seconds = 5;  // measured frame deltas, no fixed step, no target rate before the menu
  Player player(options);
  ASSERT_EQ(player.Start(), std::nullopt);
  GameSession game(player);
  ASSERT_TRUE(game.Load());
  using Clock = std::chrono::steady_clock;
  Clock::time_point started;
  std::optional<double> menuAfter;
  int64_t frames = 0, loadingFrames = 0;
  player.afterFrame().Add([&] {
    ++frames;
    GameManager* manager = GameManager::Instance();
    if (!menuAfter && manager && manager->CurrentGameState() == GameState::Menu)
      menuAfter = std::chrono::duration<double>(Clock::now() - started).count();
    if (!menuAfter) ++loadingFrames;
  });
  started = Clock::now();  // the first frame's delta is measured from here
  ASSERT_EQ(player.Run(), 0);
  ASSERT_TRUE(menuAfter);
  // The 3 s of loading pass in about 3 s of the wall clock: frames never stall for seconds behind
  // queued GPU work (they did for 7 s). Alone the run lands within 0.05 s of 3 s; the bound
  // leaves room for a test machine so busy that single frames outlast the clock's 1/3 s cap.
  EXPECT_GE(*menuAfter, 2.98);
  EXPECT_LE(*menuAfter, 4.5);
  // Paced at 60 a second while loading, when no target rate is set yet (unpaced, an offscreen
  // window runs as many as it can draw: thousands a second in an optimised build).
  EXPECT_LE(loadingFrames, 3 * 66);  // sleeps end a little early, never late
  EXPECT_GE(loadingFrames, 3 * 60 / 2);
  EXPECT_LE(frames, 5 * 66);
#if !defined(__SANITIZE_ADDRESS__)
  // Not under the sanitizer: its quarantine keeps up to 256 MB of freed blocks resident, so the
  // peak there says nothing about the game (its growth after the first frame ranged 120-340 MB).
  EXPECT_LT(ProcessMemoryMiB("VmHWM:"), 300.0);
#endif
}

TEST_F(GameRunTest, WindowOffscreenShowsConfettiOverTheSuccessPanel) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  options.headless = false;
  options.fps = 10;
  options.seconds = 6;  // menu at 3 s; the panel's confetti starts 0.2 s after it shows
  options.screenshotPath = (dir / "success.png").string();
  Player player(options);
  ASSERT_EQ(player.Start(), std::nullopt);
  GameSession game(player);
  ASSERT_TRUE(game.Load());
  bool finished = false;
  player.afterFrame().Add([&] {
    GameManager* manager = GameManager::Instance();
    if (finished || !manager || manager->CurrentGameState() != GameState::Menu) return;
    finished = true;
    manager->StartGameplay();
    manager->gameplayController->FinishGameplay(true);
  });
  ASSERT_EQ(player.Run(), 0);
  ASSERT_TRUE(finished);
  EXPECT_EQ(States().back(), "FinishSuccess");

  // The three emitters' colours (pink, yellow, cyan), allowing for blending at the edges.
  const engine::RgbaImage shot = engine::ReadPng(options.screenshotPath);
  const std::array<std::array<int, 3>, 3> confetti{
      {{0xFF, 0x4F, 0x8B}, {0xFF, 0xD2, 0x3F}, {0x3F, 0xD2, 0xFF}}};
  std::array<int, 3> found{};
  for (size_t i = 0; i + 2 < shot.pixels.size(); i += 4)
    for (size_t c = 0; c < confetti.size(); ++c)
      found[c] += std::abs(shot.pixels[i] - confetti[c][0]) + std::abs(shot.pixels[i + 1] - confetti[c][1]) +
                      std::abs(shot.pixels[i + 2] - confetti[c][2]) <
                  24;
  for (size_t c = 0; c < confetti.size(); ++c) {
    SCOPED_TRACE(c);
    EXPECT_GT(found[c], 50) << "confetti pieces of this colour in the frame";
  }
}

TEST_F(GameRunTest, HudIndicatorIsGreenOnGreenRedOnRedAndAmberDuringTheWarning) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  options.headless = false;
  options.autoplay = true;
  options.fps = 10;  // coarse frames keep the software renderer quick; the race does not mind
  options.seconds = 14;
  options.screenshotPath = (dir / "race.png").string();  // keeps every frame for reading back
  Player player(options);
  ASSERT_EQ(player.Start(), std::nullopt);
  GameSession game(player);
  ASSERT_TRUE(game.Load());
  auto* window = dynamic_cast<engine::SdlBackend*>(&player.backend());
  ASSERT_NE(window, nullptr);

  // The indicator's colour in the frame just drawn, keyed by what the HUD shows there: a light's
  // picture, or the warning badge over it (read above its label, once it has popped up).
  std::map<std::string, std::array<uint8_t, 3>> seen;
  player.afterFrame().Add([&] {
    auto* badge = player.world().activeScene().Find("WarningBadge");
    const bool warning = badge && badge->activeInHierarchy();
    const engine::RgbaImage& frame = window->lastFrame();
    const auto sample = [&](const char* key, engine::Vector2 at) {
      const uint8_t* p = frame.At(int(at.x), frame.height - 1 - int(at.y));
      seen[key] = {p[0], p[1], p[2]};
    };
    if (warning) {
      const auto at = UiLocator().ObjectCentre("WarningBadge");
      if (at && badge->transform().localScale().x >= 0.95f)
        sample("WarningBadge", *at + engine::Vector2(0, 30));
      return;
    }
    for (const char* name : {"GreenLight", "RedLight"}) {
      auto* object = player.world().activeScene().Find(name);
      auto* image = object ? object->GetComponent<engine::Image>() : nullptr;
      const auto at = UiLocator().ObjectCentre(name);
      if (image && image->isActiveAndEnabled() && at && object->activeInHierarchy()) sample(name, *at);
    }
  });
  ASSERT_EQ(player.Run(), 0);
  ASSERT_EQ(seen.count("GreenLight"), 1u) << "a green light was shown";
  ASSERT_EQ(seen.count("RedLight"), 1u) << "a red light was shown";
  ASSERT_EQ(seen.count("WarningBadge"), 1u) << "the doll turned during a green";
  const auto green = seen["GreenLight"], red = seen["RedLight"], amber = seen["WarningBadge"];
  EXPECT_GT(green[1], green[0] + 80);
  EXPECT_GT(green[1], green[2] + 80);
  EXPECT_GT(red[0], red[1] + 80);
  EXPECT_GT(red[0], red[2] + 80);
  EXPECT_GT(amber[0], 220);
  EXPECT_GT(amber[0], amber[1] + 40) << "amber, not yellow or white";
  EXPECT_GT(amber[1], amber[2] + 100) << "amber, not red";
}

TEST_F(GameRunTest, TheWidgetGalleryLeadsBackToTheGameWhichPlaysOnAsAtLaunch) {
  options.autoplay = true;
  options.seconds = 48;  // two visits to the gallery, then the tutorial race won (about 24 s)
  Player player(options);
  ASSERT_EQ(player.Start(), std::nullopt);
  GameSession game(player);
  ASSERT_TRUE(game.Load());
  engine::CapturingLogSink log;
  auto* input = player.world().GetSystem<engine::InputSystem>();
  auto galleryShown = [&] { return player.world().activeScene().Find("WidgetGallery"); };
  // Mid-race the gallery opens; a second later it is left by its back button, the next time by
  // Escape.
  struct Visit {
    double open, leave;
    bool byKey;
  };
  const Visit visits[] = {{5.0, 6.0, false}, {14.0, 15.0, true}};
  int step = 0, seenInGallery = 0;
  player.afterFrame().Add([&] {
    const double now = engine::Time::UnscaledTime();
    if (step >= 4) return;
    const Visit& visit = visits[step / 2];
    if (step % 2 == 0 && now >= visit.open) {
      game.OpenGallery();
      ++step;
    } else if (step % 2 == 1 && now >= visit.leave && galleryShown()) {
      ++seenInGallery;
      if (visit.byKey) {
        input->KeyDown(engine::KeyCode::Escape);
        input->KeyUp(engine::KeyCode::Escape);
      } else {
        galleryShown()->FindInChildren("BackButton")->GetComponent<engine::Button>()->Press();
      }
      ++step;
    }
  });
  testing::internal::CaptureStdout();
  ASSERT_EQ(player.Run(), 0);
  testing::internal::GetCapturedStdout();
  EXPECT_EQ(seenInGallery, 2);
  EXPECT_EQ(galleryShown(), nullptr);
  EXPECT_EQ(player.world().activeScene().name(), "Main");
  // Each return starts the game as a launch does: loading, then the menu, then it plays on.
  const std::vector<std::string> launch = {"Loading", "Menu", "Gameplay"};
  std::vector<std::string> expected;
  for (int i = 0; i < 3; ++i) expected.insert(expected.end(), launch.begin(), launch.end());
  expected.push_back("FinishSuccess");
  const auto states = States();
  ASSERT_GE(states.size(), expected.size());
  EXPECT_EQ(std::vector<std::string>(states.begin(), states.begin() + long(expected.size())), expected);
  EXPECT_EQ(game.racesWon(), 1) << "the game's listeners are bound to the scene built anew, once";
  EXPECT_EQ(game.racesLost(), 0);
  bool stored = false;
  for (const auto& pref : Trace("pref")) stored |= pref["key"] == "Level" && pref["value"] == 2;
  EXPECT_TRUE(stored);
  // One game and one SDK, nothing of the gallery or of the scenes before left over.
  int sdks = 0, managers = 0;
  for (engine::Scene* scene : {&player.world().activeScene(), &player.world().persistentScene()})
    for (int i = 0; i < scene->rootCount(); ++i) {
      sdks += int(
          scene->GetRoot(i)->GetComponentsInChildren<Orvane::MarketingSDK::Core::MarketingSDK>(true).size());
      managers += int(scene->GetRoot(i)->GetComponentsInChildren<GameManager>(true).size());
    }
  EXPECT_EQ(sdks, 1);
  EXPECT_EQ(managers, 1);
  EXPECT_EQ(log.Count(engine::LogType::Error), 0u);
  for (const auto& entry : log.entries)
    if (entry.type == engine::LogType::Error) ADD_FAILURE() << entry.text;
}

}  // namespace
TEST_F(GameRunTest, WindowOffscreenDrawsTheDebugPanelWithItsSdkPage) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  options.headless = false;
  options.fps = 30;
  options.frames = 60;
  Player player(options);
  ASSERT_EQ(player.Start(), std::nullopt);
  GameSession game(player);
  ASSERT_TRUE(game.Load());
  ASSERT_NE(player.debugOverlay(), nullptr);
  engine::CapturingLogSink log;
  player.debugOverlay()->SetVisible(true);
  ASSERT_EQ(player.Run(), 0);
  EXPECT_TRUE(player.debugOverlay()->visible());
  EXPECT_EQ(log.Count(engine::LogType::Error), 0u);
}

}  // namespace app
