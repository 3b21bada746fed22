/*
 * Moves the knob towards the end that matches the toggle and tints the track by the knob's
 * position. Start jumps there at once; after that, each frame moves one step until the target is
 * reached.
 */
#include "game/ui/toggle_knob.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/toggle.h"

namespace UI {

void ToggleKnob::Start() {
  _toggle = GetComponent<engine::Toggle>();
  Follow(true);
}

void ToggleKnob::Update() { Follow(false); }

void ToggleKnob::Follow(bool instant) {
  const engine::Toggle* toggle = _toggle.get();
  engine::GameObject* k = knob.get();
  auto* rect = k ? k->GetComponent<engine::RectTransform>() : nullptr;
  if (!toggle || !rect) return;
  const float target = toggle->isOn() ? onX : offX;
  engine::Vector2 at = rect->anchoredPosition();
  if (at.x == target && !instant) return;
  // Real time: the settings are used while the game may be paused.
  const float step = std::abs(onX - offX) * engine::Time::UnscaledDeltaTime() / kSlideTime;
  // With ends at -40 and 40, a 0.016 s frame moves about 10.7 units; min and max land exactly on
  // the target, which lets the comparison above end the slide.
  at.x = instant ? target : (at.x < target ? std::min(at.x + step, target) : std::max(at.x - step, target));
  rect->SetAnchoredPosition(at);
  if (engine::Graphic* t = track.get()) {
    const float on = onX == offX ? 1.0f : std::clamp((at.x - offX) / (onX - offX), 0.0f, 1.0f);
    t->SetColor(engine::Lerp(offColor, onColor, on));
  }
}

}  // namespace UI
