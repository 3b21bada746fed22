/*
 * Puts a random texture from one of two lists on the particle material and restarts the emission.
 * Awake looks up the particle system on the same object and keeps its material, so a material
 * given to the system later is not the one that gets the picture. Key presses, enabling and
 * outside calls all end in Play, which does nothing when no particle system was found.
 */
#include "widgets/feedback/emoji_feedback_widget.h"

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/input/input.h"
#include "engine/input/key_code.h"
#include "engine/scene/material.h"
#include "engine/scene/particle_system.h"

namespace Orvane::UI::Widgets {

void EmojiFeedbackWidget::Awake() {
  _particleSystem = GetComponent<engine::ParticleSystem>();
  if (_particleSystem) _particleMaterial = _particleSystem->material;
}

void EmojiFeedbackWidget::OnEnable() {
  if (!playOnEnable) return;
  awakeFeedback == Feedback::Positive ? PlayPositiveFeedback() : PlayNegativeFeedback();
}

void EmojiFeedbackWidget::Update() {
  if (engine::Input::GetKeyDown(engine::KeyCode::K)) PlayPositiveFeedback();
  if (engine::Input::GetKeyDown(engine::KeyCode::L)) PlayNegativeFeedback();
}

void EmojiFeedbackWidget::PlayPositiveFeedback() { Play(positiveEmojis); }
void EmojiFeedbackWidget::PlayNegativeFeedback() { Play(negativeEmojis); }

void EmojiFeedbackWidget::Play(const std::vector<std::shared_ptr<engine::Texture>>& emojis) {
  if (!_particleSystem) return;
  // A burst still running is stopped and emptied first, so its particles do not change to the new
  // picture through the shared material.
  if (_particleSystem->isPlaying()) {
    _particleSystem->Stop(true, engine::ParticleStopBehavior::StopEmittingAndClear);
    _particleSystem->Clear(true);
  }
  // An empty list keeps the picture shown last.
  if (_particleMaterial && !emojis.empty())
    _particleMaterial->SetTexture(
        engine::Material::kMainTexture,
        emojis[static_cast<size_t>(engine::Random::Range(0, static_cast<int32_t>(emojis.size())))]);
  _particleSystem->Play(true);
}

}  // namespace Orvane::UI::Widgets
