/*
 * Turns kills into portraits on the HUD. A kill only raises a counter; Update takes one off when
 * the cooldown has run out, Show reuses the next pool entry, and Animate works out scale and fade
 * from the entry's shownAt. _activeImages points into items, oldest first, so items must not be
 * resized while entries are shown.
 */
#include "minigames/redlight/dead_list.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/ui/canvas_group.h"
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
  // Stops once it is used up, so after a quiet spell the next kill shows at once.
  if (_timeLeft > 0.0f) _timeLeft -= engine::Time::DeltaTime();
  if (_timeLeft <= 0.0f && _pendingJobs > 0) {
    --_pendingJobs;
    Show();
    _timeLeft = cooldown;
  }
  Animate();
}

void DeadList::Animate() {
  if (_activeImages.empty()) return;
  const double now = engine::Time::GameTime();
  const engine::GameObject* spawn = spawnPoint.get();
  const engine::Vector3 home = spawn ? spawn->transform().localPosition() : engine::Vector3(0.0f);
  // The share of the remaining way covered this frame, about 0.2 at 60 frames a second; the cap
  // keeps a long frame from overshooting.
  const float follow = std::min(1.0f, engine::Time::DeltaTime() * 12.0f);
  const size_t count = _activeImages.size();
  for (size_t i = 0; i < count; ++i) {
    DeadListItem& entry = *_activeImages[i];
    engine::GameObject* object = entry.rectTransform.get();
    if (!object) continue;
    const float age = static_cast<float>(now - entry.shownAt);
    // Only hidden here and removed after the loop, so count and the indexes hold.
    if (age >= kShowTime + kFadeTime) {
      object->SetActive(false);
      continue;
    }
    // Back-out: from nothing past full size and back.
    const float p = std::min(age / kPopTime, 1.0f) - 1.0f;
    // p runs from -1 to 0: the scale is 0 at the start, 1 + 0.25 * 0.6 = 1.15 at p = -0.5, and 1
    // at the end.
    object->transform().SetLocalScale(engine::Vector3(1.0f + p * p * (3.2f * p + 2.2f)));
    if (engine::CanvasGroup* group = entry.group.get())
      group->SetAlpha(age <= kShowTime ? 1.0f : 1.0f - (age - kShowTime) / kFadeTime);
    // The newest at the spawn point, each older one a step above.
    engine::Vector3 at = object->transform().localPosition();
    const float slot = home.y + spacing * static_cast<float>(count - 1 - i);
    at.x = home.x;
    at.y += (slot - at.y) * follow;
    object->transform().SetLocalPosition(at);
  }
  std::erase_if(_activeImages, [](const DeadListItem* e) {
    const engine::GameObject* object = e->rectTransform.get();
    return !object || !object->activeSelf();
  });
}

void DeadList::Show() {
  if (items.empty() || sprites.empty()) return;  // nothing to show with: the entry is dropped
  // _index starts at -1, so items[0] comes first.
  _index = (_index + 1) % static_cast<int32_t>(items.size());
  DeadListItem& entry = items[_index];
  engine::GameObject* object = entry.rectTransform.get();
  if (!object) return;
  object->SetActive(false);
  // An entry still on screen when its turn comes round would otherwise be listed twice and take
  // two slots.
  std::erase(_activeImages, &entry);
  object->SetActive(true);
  if (engine::Image* image = entry.item.get())
    image->SetSprite(sprites[engine::Random::Range(0, static_cast<int32_t>(sprites.size()))]);
  if (engine::GameObject* spawn = spawnPoint.get())
    object->transform().SetPosition(spawn->transform().position());
  entry.shownAt = engine::Time::GameTime();
  object->transform().SetLocalScale(engine::Vector3(0.0f));
  if (engine::CanvasGroup* group = entry.group.get()) group->SetAlpha(1.0f);
  _activeImages.push_back(&entry);
}
