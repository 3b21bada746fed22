/*
 * Moves one coin image through a braking burst and then a homing flight. StartAnimation sets up
 * the flight, and each UpdateParticle call adjusts the velocity for the current phase, moves the
 * image and, once homing, tests for arrival. The position lives in the image's transform, not in a
 * field of the particle.
 */
#include "widgets/currency/currency_hud_particle.h"

#include <cmath>

#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/math/mathf.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace Orvane::UI::Widgets {
namespace {

// The unit vector along v; zero for a zero vector.
engine::Vector2 Direction(engine::Vector2 v) {
  const float length = std::sqrt(v.x * v.x + v.y * v.y);
  return length > 0.0f ? v / length : engine::Vector2{0.0f};
}

}  // namespace

CurrencyHudParticle::CurrencyHudParticle(engine::Image& image, float moveAcceleration, float maxSpeed)
    : _image(&image), _moveAcceleration(moveAcceleration), _maxSpeed(maxSpeed) {}

engine::Image* CurrencyHudParticle::Image() const { return _image.get(); }

engine::Vector2 CurrencyHudParticle::position() const {
  return _image ? _image->rectTransform().anchoredPosition() : engine::Vector2{0.0f};
}

void CurrencyHudParticle::SetPosition(engine::Vector2 p) {
  if (_image) _image->rectTransform().SetAnchoredPosition(p);
}

// Hides the coin through alpha alone and raises no event, so whoever stops a flying coin must deal
// with the amount it carries.
void CurrencyHudParticle::SetActive(bool active) {
  _isActive = active;
  if (_image) _image->SetColor(engine::Colors::white.WithAlpha(active ? 1.0f : 0.0f));
}

bool CurrencyHudParticle::IsBurstActive() const {
  return engine::Time::GameTime() - _activateTime < _burstDuration;
}

void CurrencyHudParticle::StartAnimation(int32_t carriedCurrency, engine::Vector2 startPosition,
                                         engine::Vector2 destination, float burstStartSpeed, float burstBrake,
                                         float burstDuration) {
  _carriedCurrency = carriedCurrency;
  _burstBrake = burstBrake;
  _burstDuration = burstDuration;
  const engine::Vector3 onSphere = engine::Random::OnUnitSphere();
  // Dropping z from a point on the unit sphere leaves a vector of length 0 to 1, so coins differ
  // in speed as well as direction, up to burstStartSpeed.
  _velocity = engine::Vector2{onSphere.x, onSphere.y} * burstStartSpeed;
  _destination = destination;
  _activateTime = engine::Time::GameTime();
  _preIsBurstActive = true;
  SetPosition(startPosition);
  SetActive(true);
}

void CurrencyHudParticle::UpdateParticle() {
  if (!_isActive) return;
  const float dt = engine::Time::DeltaTime();
  const bool burst = IsBurstActive();
  if (burst) {
    // A brake of 6 at a frame time of 0.02 s keeps 0.88 of the velocity. The clamp makes a very
    // long frame stop the coin rather than reverse it.
    _velocity = _velocity * (1.0f - engine::Clamp01(_burstBrake * dt));
  } else {
    if (_preIsBurstActive) {
      // Taken once, on the first frame after the burst, as the reference for the arrival test
      // below.
      _firstDestinationDirection = Direction(_destination - position());
      _preIsBurstActive = false;
    }
    _velocity += Direction(_destination - position()) * _moveAcceleration;  // per frame, as authored
    const float speed = std::sqrt(_velocity.x * _velocity.x + _velocity.y * _velocity.y);
    if (speed > _maxSpeed) _velocity *= _maxSpeed / speed;
  }
  SetPosition(position() + _velocity * dt);
  if (burst) return;
  const engine::Vector2 now = Direction(_destination - position());
  // A negative dot product means the destination now lies behind the coin, as seen from where
  // homing began. Testing for passing rather than closeness catches a fast coin that jumps over
  // the point in one frame.
  if (now.x * _firstDestinationDirection.x + now.y * _firstDestinationDirection.y < 0.0f) {
    // Deactivated before the event, so a listener that starts a new reward can reuse this coin
    // without its new flight being cancelled here.
    SetActive(false);
    OnMovementFinished.Invoke(_carriedCurrency);
  }
}

}  // namespace Orvane::UI::Widgets
