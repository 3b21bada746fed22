#pragma once
// A particle burst of a positive or negative emoji picture, picked at random (equal chances)
// from its list: the emitter's material shows the picture. K and L play the two bursts at a
// desk (K first when both go down in one frame).
#include <memory>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"

namespace engine {
class Material;
class ParticleSystem;
class Texture;
}  // namespace engine

namespace Orvane::UI::Widgets {

class EmojiFeedbackWidget : public engine::Behaviour {
 public:
  enum class Feedback : int32_t { Positive = 0, Negative = 1 };

  std::vector<std::shared_ptr<engine::Texture>> positiveEmojis;
  std::vector<std::shared_ptr<engine::Texture>> negativeEmojis;
  bool playOnEnable = false;
  Feedback awakeFeedback = Feedback::Positive;

  void PlayPositiveFeedback();
  void PlayNegativeFeedback();

 protected:
  void Awake() override;
  void OnEnable() override;
  void Update() override;

 private:
  void Play(const std::vector<std::shared_ptr<engine::Texture>>& emojis);

  engine::Ref<engine::ParticleSystem> _particleSystem;
  std::shared_ptr<engine::Material> _particleMaterial;
};

}  // namespace Orvane::UI::Widgets
