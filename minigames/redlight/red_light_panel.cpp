/*
 * Turns the controller's light and warning events into HUD cues. The event handlers switch the
 * parts on or off and note the real time at which a cue began; Update() then works out each
 * running cue from its age, so the animation does not depend on the frame rate. Init() has to run
 * first, as it makes the subscriptions and sets the starting state.
 */
#include "minigames/redlight/red_light_panel.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "minigames/redlight/race_shell.h"

namespace UI::Panels {

using MiniGames::RedLight::Scripts::RaceShell;
using MiniGames::RedLight::Scripts::RedLightLevelController;

namespace {
constexpr float kTau = 6.2831853f;

// Back-out ease: overshoots a little, then settles at 1.
float PopScale(float t) {
  // Shifted to run from -1 to 0: an input of 0 gives 0, 0.5 gives 1.15 and 1 gives exactly 1.
  t = std::clamp(t, 0.0f, 1.0f) - 1.0f;
  constexpr float s = 2.2f;
  return 1.0f + t * t * ((s + 1.0f) * t + s);
}
}  // namespace

void RedLightPanel::Init(Level::LevelManager& level) {
  auto* race = dynamic_cast<RedLightLevelController*>(&level);
  if (!race) {
    engine::Log::Error("RedLightPanel::Init(): the level is not a red-light level");
    return;
  }
  race->SetTexts(infoText.get(), timeText.get());
  // The subscriptions live in the level's events and end with it; they skip a destroyed panel.
  race->lightActivated.Add(this, &RedLightPanel::ChangeLight);
  race->OnWarningChanged.Add(this, &RedLightPanel::ShowWarning);
  // A warning raised before the subscription would be missed, so the current state is read once.
  ShowWarning(race->IsWarning());
  // Makes the next light count as a starting light, with no tint, and lets the hint wait for a
  // green again.
  _hasLight = _sawGreen = false;
  _tintSince = -1.0;
  if (engine::Image* tint = lightTint.get()) tint->SetEnabled(false);
  RaceShell* shell = RaceShell::Current();
  if (engine::GameObject* h = hint.get()) h->SetActive(shell && shell->IsTutorialLevel());
}

void RedLightPanel::ChangeLight(LightColor light) {
  if (auto* g = greenLight.get()) g->SetEnabled(light == LightColor::Green);
  if (auto* r = redLight.get()) r->SetEnabled(light != LightColor::Green);
  if (auto* caption = infoText.get())
    caption->SetColor(light == LightColor::Green ? greenCaption : redCaption);
  // The first light a level announces is where it starts, not a change.
  if (_hasLight && light != _light) {
    _tintSince = engine::Time::UnscaledTime();
    if (engine::Image* tint = lightTint.get()) {
      tint->SetColor((light == LightColor::Green ? greenTint : redTint).WithAlpha(kTintAlpha));
      tint->SetEnabled(true);
    }
  }
  _hasLight = true;
  _light = light;
  // The hint stays through the opening red and the first green, and goes at the first red after
  // it.
  if (light == LightColor::Green) _sawGreen = true;
  if (light == LightColor::Red && _sawGreen)
    if (engine::GameObject* h = hint.get()) h->SetActive(false);
}

void RedLightPanel::ShowWarning(bool shown) {
  // Only a warning that was off restarts the clock, so a repeated true does not make the badge pop
  // again.
  if (shown && !_warning) _warningSince = engine::Time::UnscaledTime();
  _warning = shown;
  if (engine::GameObject* badge = warningBadge.get()) badge->SetActive(shown);
  if (engine::Image* border = warningBorder.get()) border->SetEnabled(shown);
  // Sets the first look right away, at age zero, so no frame shows the scale left by the previous
  // warning.
  if (shown) AnimateWarning(_warningSince);
}

float RedLightPanel::tintAlpha() const {
  const engine::Image* tint = lightTint.get();
  // A disabled tint keeps its last colour, so its alpha counts only while it is enabled.
  return tint && tint->enabled() ? tint->color().a : 0.0f;
}

void RedLightPanel::Update() {
  // Real time: the cues follow the light cycle, which runs on real time too.
  const double now = engine::Time::UnscaledTime();
  if (_warning) AnimateWarning(now);
  if (_tintSince >= 0.0) AnimateTint(now);
}

void RedLightPanel::AnimateWarning(double now) {
  const float t = static_cast<float>(now - _warningSince);
  // At its brightest as it begins, then beating kPulseRate times a second.
  const float pulse = 0.5f + 0.5f * std::cos(t * kTau * kPulseRate);
  if (engine::GameObject* badge = warningBadge.get()) {
    // Grows from 0.4 to a full 1 over the pop time, and the pulse adds up to a tenth: the badge
    // begins at 0.44 and later beats between 1 and 1.1.
    const float pop = 0.4f + 0.6f * PopScale(t / kBadgePopTime);
    badge->transform().SetLocalScale(engine::Vector3(pop * (1.0f + 0.1f * pulse)));
  }
  if (engine::Image* border = warningBorder.get())
    border->SetColor(border->color().WithAlpha(0.45f + 0.55f * pulse));
}

void RedLightPanel::AnimateTint(double now) {
  const float age = static_cast<float>(now - _tintSince) / kTintTime;
  engine::Image* tint = lightTint.get();
  if (!tint) return;
  if (age >= 1.0f) {
    tint->SetEnabled(false);
    // A negative start time means that no tint is running, which is what Update() tests.
    _tintSince = -1.0;
    return;
  }
  const float fade = 1.0f - age;
  // Squaring makes the tint drop quickly and then trail off: halfway through, a quarter of
  // kTintAlpha is left.
  tint->SetColor(tint->color().WithAlpha(kTintAlpha * fade * fade));
}

}  // namespace UI::Panels
