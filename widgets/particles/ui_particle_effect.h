#pragma once
// Starts and stops every particle emitter under a UI object, after a delay and for an optional
// duration, on the scaled game clock. The effect owns when its emitters play: emitters found at
// creation no longer play by themselves when enabled. Stopping ends emission and leaves live
// particles to finish their life.
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"

namespace engine {
class ParticleSystem;
}

namespace Orvane::UI::Widgets {

class UIParticleEffect : public engine::Behaviour {
 public:
  bool playOnEnable = false;   // play whenever shown
  float playDelay = 0.0f;      // seconds between Play and the start of emission
  float playDuration = -1.0f;  // seconds of emission after the delay; 0 or less: until stopped

  // Starts the delay (and duration) clock; emitters that already run keep running.
  void Play();
  void Stop();

  bool IsPlayActive() const { return _isPlayActive; }
  bool IsParticleEmitting() const { return _isParticleEmitting; }
  // The emitters on the object and its children that were active at creation.
  const std::vector<engine::Ref<engine::ParticleSystem>>& ParticleSystems() const {
    return _allParticleSystems;
  }

 protected:
  void Awake() override;
  void OnEnable() override;
  void LateUpdate() override;

 private:
  void StartEmission();
  void StopEmission();

  bool _isPlayActive = false;
  bool _isParticleEmitting = false;
  double _playStartTime = 0.0;
  std::vector<engine::Ref<engine::ParticleSystem>> _allParticleSystems;
};

}  // namespace Orvane::UI::Widgets
