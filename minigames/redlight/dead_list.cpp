#include "minigames/redlight/dead_list.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/ui/image.h"
#include "minigames/redlight/red_light_runner.h"

using MiniGames::RedLight::Scripts::RedLightRunner;

void DeadList::Start() {
  _activeImages.clear();
  _activeImages.reserve(items.size());
  _pendingJobs = 0;
  RedLightRunner::runnerKilled.Add(this, &DeadList::AddJob);
}

void DeadList::OnDestroy() { RedLightRunner::runnerKilled.Remove(this, &DeadList::AddJob); }

void DeadList::Update() {
  if (_timeLeft > 0.0f) _timeLeft -= engine::Time::DeltaTime();
  if (_timeLeft <= 0.0f && _pendingJobs > 0) {
    --_pendingJobs;
    Show();
    _timeLeft = cooldown;
  }
}

void DeadList::Show() {
  if (items.empty() || sprites.empty()) return;  // nothing to show with: the entry is dropped
  _index = (_index + 1) % static_cast<int32_t>(items.size());
  DeadListItem& entry = items[_index];
  engine::GameObject* object = entry.rectTransform.get();
  if (!object) return;
  object->SetActive(false);
  std::erase(_activeImages, &entry);
  object->SetActive(true);
  if (engine::Image* image = entry.item.get())
    image->SetSprite(sprites[engine::Random::Range(0, static_cast<int32_t>(sprites.size()))]);
  if (engine::GameObject* spawn = spawnPoint.get())
    object->transform().SetPosition(spawn->transform().position());
  _activeImages.push_back(&entry);
}
