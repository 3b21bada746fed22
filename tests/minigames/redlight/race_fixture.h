#pragma once
// A red-light race in a test world: a fake shell (gameplay events, finish calls, hold state,
// cameras), the race module registered, and small authored templates in a temporary resources
// folder, so each test builds a level with the bots and timings it needs.
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "minigames/redlight/race_shell.h"
#include "minigames/redlight/red_light_level_controller.h"
#include "tests/support/world_test.h"

namespace MiniGames::RedLight::Scripts::testing {

class FakeShell : public RaceShell {
 public:
  struct Finish {
    bool success;
    float delay;
    double at;  // real time of the call
  };
  struct CameraSwitch {
    RaceCamera camera;
    float blend;
    double at;
  };

  engine::Event<>& GameplayStarted() override { return started; }
  engine::Event<bool>& GameplayFinished() override { return finished; }
  void FinishGameplay(bool success, float delay) override;
  bool IsHeld() override { return held; }
  void ActivateCamera(RaceCamera camera, float blendTime) override;
  void SetCameraTargets(engine::Transform& target) override { cameraTarget = &target; }
  void DollCameraLook(engine::Transform& target, float) override { lookedAt.push_back(&target); }
  void ResetDollCamera() override { ++dollResets; }
  bool IsTutorialLevel() override { return tutorial; }

  engine::Event<> started;
  engine::Event<bool> finished;
  bool held = false;
  bool tutorial = false;
  std::vector<Finish> finishes;
  std::vector<CameraSwitch> cameras;
  std::vector<engine::Transform*> lookedAt;
  engine::Transform* cameraTarget = nullptr;
  int dollResets = 0;
};

class RaceTest : public engine::testing::WorldTest {
 protected:
  RaceTest();
  ~RaceTest() override;

  // Writes a resource under the temporary root ("Levels/Test" -> Levels/Test.json).
  void WriteAsset(const std::string& name, const nlohmann::json& data);
  // The test level's data: `bots` bots of IQ iq, green lights of greenMin..greenMax seconds.
  nlohmann::json LevelData(int bots, float iq = 50.0f, float greenMin = 2.0f, float greenMax = 4.0f);
  // Builds a level from data and runs one frame, so it has started.
  RedLightLevelController* BuildLevel(const nlohmann::json& data);
  // Presses start: the gameplay-started event.
  void StartRace() { shell.started.Invoke(); }
  // Runs frames until pred holds (false after maxSeconds).
  template <class Pred>
  bool RunUntil(Pred pred, double maxSeconds) {
    return harness.RunUntil(pred, maxSeconds);
  }
  double Now() const;

  FakeShell shell;
  std::filesystem::path root;
  RedLightLevelController* level = nullptr;
};

}  // namespace MiniGames::RedLight::Scripts::testing
