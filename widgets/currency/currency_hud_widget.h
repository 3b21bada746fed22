#pragma once
// The player's currency as an icon and a number, with animated rewards: a burst of coins (the
// icon's sprite) springs out of a screen point, brakes, then homes in on the particle container's
// origin (placed on the icon); each arriving coin pops the icon and the number counts up to its
// new target, at least one unit a frame, so it always gets there. Amounts are whole numbers, split
// between the coins in integers. Game clock.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/math/vector.h"
#include "widgets/currency/currency_hud_particle.h"

namespace engine {
class Canvas;
class CanvasGroup;
class Image;
class Text;
}  // namespace engine

namespace Orvane::UI::Widgets {

class CurrencyHudWidget : public engine::Behaviour {
 public:
  engine::Ref<engine::Image> currencyIconImage;
  engine::Ref<engine::Text> currencyAmountText;
  engine::Ref<engine::CanvasGroup> particleContainer;
  int32_t groupParticleCount = 20;
  float particleScale = 0.5f;
  float particleBurstStartSpeed = 2000.0f;
  float particleBurstBrakeLerp = 6.0f;
  float particleBurstDuration = 0.5f;
  float particleMoveAcceleration = 25.0f;
  float maxParticleSpeed = 2000.0f;
  float iconPopSpeed = 10.0f;
  float iconPopScale = 1.3f;
  float textIncreaseDuration = 0.5f;

  engine::Event<> OnCurrencyParticleMovementFinished;
  engine::Event<> OnCurrencyAddAnimationFinished;

  int32_t CurrencyAmount() const { return _currencyAmount; }
  // The amount the number counts towards.
  int32_t TargetAmount() const { return _currencyAmountTextTarget; }
  // Stops every flying coin (they add nothing) and shows the amount at once, with no events.
  void SetCurrencyAmount(int32_t currencyAmount);
  // Starts a reward burst of addAmount from a screen point (pixels, y up).
  void AddCurrencyWithAnimation(int32_t addAmount, engine::Vector2 popScreenPosition);

  // The coins made so far, in pool order.
  const std::vector<std::unique_ptr<CurrencyHudParticle>>& particles() const {
    return _currencyAddAnimationParticlePool;
  }
  // The share of the i-th coin (1-based) of count when amount is split: the coins together carry
  // exactly amount.
  static int32_t CoinShare(int32_t amount, int32_t i, int32_t count);

 protected:
  void Awake() override;
  void Update() override;
  void OnDisable() override;

 private:
  CurrencyHudParticle& MakeParticle();
  void Particle_OnMovementFinished(int32_t carried);
  void ShowAmount();

  engine::Ref<engine::Canvas> _canvas;
  std::vector<std::unique_ptr<CurrencyHudParticle>> _currencyAddAnimationParticlePool;
  float _currencyIconAnimationFactor = 0.0f;
  int32_t _currencyAmount = 0;
  int32_t _currencyAmountTextTarget = 0;
  int32_t _currencyAmountTextIncrease = 0;  // per second
  std::string _textBuffer;
};

}  // namespace Orvane::UI::Widgets
