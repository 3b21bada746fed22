/*
 * Adjusts the labels in place, in two passes. The first limits each label's size on the screen;
 * the second places them in order of priority and hides those that stay blocked. Only _order is
 * sorted, so the labels keep their positions in the caller's vector.
 */
#include "app/player/runner_numbers.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/ui/graphic.h"
#include "minigames/redlight/red_light_player.h"

namespace app {
namespace {

// A label without a graphic or a parent object counts as not the player's.
bool IsPlayers(const engine::SceneLabel& label) {
  const engine::GameObject* runner = label.graphic ? label.graphic->gameObject().parent() : nullptr;
  return runner && runner->GetComponent<MiniGames::RedLight::Scripts::RedLightPlayer>();
}

// The comparisons are strict, so rectangles exactly gap apart do not overlap.
bool Overlap(const engine::Rect& a, const engine::Rect& b, float gap) {
  return a.xMin() < b.xMax() + gap && b.xMin() < a.xMax() + gap && a.yMin() < b.yMax() + gap &&
         b.yMin() < a.yMax() + gap;
}

}  // namespace

void RunnerNumbers::operator()(std::vector<engine::SceneLabel>& labels, int /*width*/, int height) {
  const float screen = static_cast<float>(height);
  for (engine::SceneLabel& label : labels) {
    const float h = label.local.height;
    // The limits below divide by this height.
    if (h <= 0.0f) continue;
    // On a screen 1000 high, a label of local height 50 gets a scale from 0.26 to 0.64, which is
    // 13 to 32 on the screen.
    label.scale = std::clamp(label.scale, kMinHeight * screen / h, kMaxHeight * screen / h);
  }
  _order.resize(labels.size());
  for (size_t i = 0; i < labels.size(); ++i) _order[i] = i;
  std::sort(_order.begin(), _order.end(), [&](size_t a, size_t b) {
    const bool pa = IsPlayers(labels[a]), pb = IsPlayers(labels[b]);
    if (pa != pb) return pa;
    return labels[a].depth < labels[b].depth;
  });
  _placed.clear();
  const float gap = kGap * screen;
  for (size_t i : _order) {
    engine::SceneLabel& label = labels[i];
    bool clear = false;
    // After each move the label is tested against all placed ones again, since moving clear of one
    // may run it into another. One still blocked at the sixth test is hidden.
    for (int step = 0; step <= kMaxSteps && !clear; ++step) {
      clear = true;
      const engine::Rect r = label.screenRect();
      for (const engine::Rect& other : _placed) {
        if (!Overlap(r, other, gap)) continue;
        label.centre.y += other.yMax() + gap - r.yMin();  // just above the one it meets
        clear = false;
        break;
      }
    }
    if (clear)
      _placed.push_back(label.screenRect());
    else
      label.hidden = true;
  }
}

}  // namespace app
