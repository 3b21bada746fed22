/*
 * Hands out effect objects from one list, preferring an inactive copy under the requested holder
 * and building from the template only when there is none. A copy whose particle system would
 * destroy it is switched to disabling itself, which keeps it available for a later spawn.
 */
#include "minigames/redlight/effect_pool.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/data/templates.h"
#include "engine/scene/particle_system.h"

namespace MiniGames::RedLight::Scripts {

size_t EffectPool::size() const {
  return static_cast<size_t>(
      std::count_if(_copies.begin(), _copies.end(), [](const auto& c) { return c.get(); }));
}

engine::GameObject* EffectPool::Spawn(engine::GameObject& holder) {
  // Dead references go first, so the loop below can use each pointer without a null check.
  std::erase_if(_copies, [](const engine::Ref<engine::GameObject>& c) { return !c.get(); });
  for (auto& ref : _copies) {
    engine::GameObject* copy = ref.get();
    // Reuse never moves a copy to another holder, so each holder builds up its own set.
    if (copy->activeSelf() || copy->parent() != &holder) continue;
    copy->SetActive(true);  // enabling plays the effect again
    return copy;
  }
  return Create(holder);
}

engine::GameObject* EffectPool::Create(engine::GameObject& holder) {
  if (prefab.empty()) return nullptr;
  engine::GameObject* copy = engine::Templates::Instantiate(prefab, &holder);
  if (!copy) return nullptr;
  // Finished effects wait for reuse instead of being destroyed; the root's system ends the copy.
  if (auto* fx = copy->GetComponent<engine::ParticleSystem>();
      fx && fx->stopAction == engine::ParticleStopAction::Destroy)
    fx->stopAction = engine::ParticleStopAction::Disable;
  _copies.emplace_back(copy);
  return copy;
}

}  // namespace MiniGames::RedLight::Scripts
