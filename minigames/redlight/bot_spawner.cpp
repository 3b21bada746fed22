/*
 * Fills the race with bots and tracks those still in it. CreateBots builds random templates as
 * children of this object, places them in rows and appends them to bots. From Awake to OnDestroy
 * the spawner listens to the bots' shared win event, which takes a winner off the list through
 * RemoveBot.
 */
#include "minigames/redlight/bot_spawner.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/data/templates.h"
#include "minigames/redlight/red_light_bot.h"

namespace MiniGames::RedLight::Scripts {

using engine::Random;
using engine::Vector3;

void BotSpawner::Awake() { RedLightBot::win.Add(this, &BotSpawner::RemoveBot); }

void BotSpawner::OnDestroy() { RedLightBot::win.Remove(this, &BotSpawner::RemoveBot); }

void BotSpawner::CreateBots(const RedLightSettings& levelSettings) {
  // Without this check the random pick below would index an empty list.
  if (levelSettings.botCount > 0 && botPrefabs.empty()) {
    engine::Log::Error("BotSpawner::CreateBots(): no bot templates; the race runs without bots");
    return;
  }
  // Also keeps i % perRow from dividing by zero.
  const int32_t perRow = countInLine > 0 ? countInLine : kDefaultCountInLine;
  int32_t row = 0;
  // A negative count added to a size_t would wrap to a huge number.
  bots.reserve(bots.size() + std::max(levelSettings.botCount, 0));
  for (int32_t i = 1; i <= levelSettings.botCount; ++i) {
    const std::string& prefab = botPrefabs[Random::Range(0, static_cast<int32_t>(botPrefabs.size()))];
    engine::GameObject* copy = engine::Templates::Instantiate(prefab, &gameObject());
    RedLightBot* bot = copy ? copy->GetComponent<RedLightBot>() : nullptr;
    if (!bot) {
      engine::Log::Error("BotSpawner::CreateBots(): {} does not build a bot", prefab);
      if (copy) engine::DestroyImmediate(copy);
      continue;
    }
    // With six per row, i = 1 to 6 gives the side slots -1, +2, -2, +3, -3, +1, each times 0.7 to
    // 0.8.
    const int32_t k = i % perRow;
    const float side = k % 2 == 0 ? 1.0f : -1.0f;
    const float lateral = Random::Range(0.7f, 0.8f);
    const float depth = Random::Range(0.0f, 1.5f) + lineDistance * static_cast<float>(row);
    copy->transform().SetPosition(engine::Vectors::right * (side * static_cast<float>(k / 2 + 1) * lateral) +
                                  engine::Vectors::back * depth);
    bot->SetIQ(levelSettings.botIQ);
    bot->SetID();
    bots.emplace_back(bot);
    if (i % perRow == 0) ++row;
  }
}

// A bot that is not in the list is ignored.
void BotSpawner::RemoveBot(RedLightBot* bot) {
  auto it = std::find_if(bots.begin(), bots.end(),
                         [bot](const engine::Ref<RedLightBot>& b) { return b.get() == bot; });
  if (it != bots.end()) bots.erase(it);
}

}  // namespace MiniGames::RedLight::Scripts
