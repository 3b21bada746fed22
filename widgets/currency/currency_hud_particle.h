#pragma once
// One coin of the currency HUD's reward burst: it springs out of its start point, brakes for the
// burst's duration, then accelerates towards its destination and arrives when it passes it
// (OnMovementFinished with the amount it carries). Opaque while flying, transparent otherwise.
// Positions are local points of the HUD's particle container.
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/math/vector.h"

namespace engine {
class Image;
}

namespace Orvane::UI::Widgets {

class CurrencyHudParticle {
 public:
  CurrencyHudParticle(engine::Image& image, float moveAcceleration, float maxSpeed);

  bool IsActive() const { return _isActive; }
  engine::Image* Image() const;
  int32_t CarriedCurrency() const { return _carriedCurrency; }
  engine::Vector2 position() const;
  engine::Vector2 velocity() const { return _velocity; }

  void SetActive(bool active);
  void StartAnimation(int32_t carriedCurrency, engine::Vector2 startPosition, engine::Vector2 destination,
                      float burstStartSpeed, float burstBrake, float burstDuration);
  // One frame of flight; the widget calls it every frame (it does nothing while inactive).
  void UpdateParticle();

  engine::Event<int32_t> OnMovementFinished;

 private:
  bool IsBurstActive() const;
  void SetPosition(engine::Vector2 p);

  engine::Ref<engine::Image> _image;
  bool _isActive = false;
  int32_t _carriedCurrency = 0;
  bool _preIsBurstActive = false;
  double _activateTime = 0.0;
  float _burstBrake = 0.0f, _burstDuration = 0.0f;
  float _moveAcceleration, _maxSpeed;
  engine::Vector2 _velocity{0.0f};
  engine::Vector2 _destination{0.0f};
  engine::Vector2 _firstDestinationDirection{0.0f};
};

}  // namespace Orvane::UI::Widgets
