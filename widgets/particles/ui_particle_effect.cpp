/*
 * Runs a group of particle emitters as one effect with a delay and a duration. Awake collects the
 * emitters and silences them; Play only records the start time, and LateUpdate compares the
 * elapsed time with the delay and duration to start or stop emission. Being active and emitting
 * are separate states, since the effect is active but silent during the delay.
 */
#include "widgets/particles/ui_particle_effect.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/scene/particle_system.h"

namespace Orvane::UI::Widgets {

void UIParticleEffect::Awake() {
  for (engine::ParticleSystem* p : gameObject().GetComponentsInChildren<engine::ParticleSystem>(false)) {
    // An emitter enabled after this would start on its own otherwise.
    p->playOnAwake = false;
    _allParticleSystems.emplace_back(p);
  }
  _isPlayActive = false;
  StopEmission();
}

void UIParticleEffect::OnEnable() {
  if (playOnEnable)
    Play();
  else
    Stop();
}

void UIParticleEffect::Play() {
  _isPlayActive = true;
  _playStartTime = engine::Time::GameTime();
}

void UIParticleEffect::Stop() {
  _isPlayActive = false;
  StopEmission();
}

void UIParticleEffect::LateUpdate() {
  if (!_isPlayActive) return;
  const double elapsed = engine::Time::GameTime() - _playStartTime;
  if (elapsed >= playDelay && !_isParticleEmitting) StartEmission();
  // The delay is added to the duration: with delay 1 and duration 2, emission starts at 1 second
  // and stops at 3.
  if (playDuration > 0.0f && elapsed >= static_cast<double>(playDuration) + playDelay) Stop();
}

void UIParticleEffect::StartEmission() {
  _isParticleEmitting = true;
  for (const auto& p : _allParticleSystems)
    if (p) p->Play(false);
}

void UIParticleEffect::StopEmission() {
  _isParticleEmitting = false;
  for (const auto& p : _allParticleSystems)
    if (p) p->Stop(true, engine::ParticleStopBehavior::StopEmitting);
}

}  // namespace Orvane::UI::Widgets
