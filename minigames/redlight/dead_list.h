#pragma once
// The elimination feed of the HUD: every bot shot pops a portrait at the spawn point, at most
// one per cooldown; a burst of kills queues up and shows one per cooldown. Entries come from a
// fixed pool, reused in turn. An entry grows in with a small overshoot, older ones slide up to
// make room, and each fades out after a few seconds (scaled time).
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/ui/sprite.h"
#include "minigames/redlight/dead_list_item.h"

class DeadList : public engine::Behaviour {
 public:
  std::vector<std::shared_ptr<engine::Sprite>> sprites;
  engine::Ref<engine::GameObject> spawnPoint;
  std::vector<DeadListItem> items;
  float cooldown = 0.5f;
  float spacing = 140.0f;  // how far each older entry sits above the newer one

  static constexpr float kPopTime = 0.25f;
  static constexpr float kShowTime = 3.0f;  // fully shown, from the pop's start
  static constexpr float kFadeTime = 0.4f;

  // Listener of the runners' runnerKilled: queues one entry.
  void AddJob() { ++_pendingJobs; }
  int32_t pendingJobs() const { return _pendingJobs; }
  const std::vector<DeadListItem*>& activeImages() const { return _activeImages; }
  int32_t index() const { return _index; }

 protected:
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void Show();
  void Animate();

  std::vector<DeadListItem*> _activeImages;
  int32_t _index = -1;
  float _timeLeft = 0.0f;
  int32_t _pendingJobs = 0;  // the queued entries: all alike, so a count is the queue
};
