#pragma once
// Places a level's bots in rows behind the start and keeps the list of bots still in the race
// (a bot leaves it when it is shot or wins).
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "minigames/redlight/red_light_settings.h"

namespace MiniGames::RedLight::Scripts {

class RedLightBot;

class BotSpawner : public engine::Behaviour {
 public:
  static constexpr int32_t kDefaultCountInLine = 6;

  std::vector<std::string> botPrefabs;  // bot templates to choose from
  int32_t countInLine = kDefaultCountInLine;
  float lineDistance = 2.0f;
  std::vector<engine::Ref<RedLightBot>> bots;

  // Builds levelSettings.botCount bots as children, in rows, with their skill and numbers.
  void CreateBots(const RedLightSettings& levelSettings);
  void RemoveBot(RedLightBot* bot);
  std::vector<engine::Ref<RedLightBot>>& GetBots() { return bots; }

 protected:
  void Awake() override;
  void OnDestroy() override;
};

}  // namespace MiniGames::RedLight::Scripts
