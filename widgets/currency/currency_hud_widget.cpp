/*
 * Runs the currency number and the coins that feed it. AddCurrencyWithAnimation splits a reward
 * between pooled coins; each landing raises _currencyAmountTextTarget and sets a counting rate,
 * and Update moves _currencyAmount, the number on show, towards that target. A reward therefore
 * enters the target coin by coin, not when it is requested. SetCurrencyAmount discards the amounts
 * still in flight, whereas OnDisable credits them at once.
 */
#include "widgets/currency/currency_hud_widget.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/math/mathf.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rect_transform_utility.h"
#include "engine/ui/text.h"

namespace Orvane::UI::Widgets {
namespace {

// a + b kept within int32 (a reward never wraps the count round).
int32_t SaturatingAdd(int32_t a, int32_t b) {
  // Added in 64 bits, since the int32 sum could overflow before it was clamped.
  const int64_t sum = int64_t{a} + b;
  return static_cast<int32_t>(
      std::clamp<int64_t>(sum, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

// ceil(n / d) for d > 0, in integers.
int64_t CeilDiv(int64_t n, int64_t d) { return n >= 0 ? (n + d - 1) / d : -((-n) / d); }

}  // namespace

// Each share is the difference of two neighbouring rounded-up running totals, so the sum over all
// coins collapses to amount. For 10 over 4 coins the totals are 3, 5, 8 and 10, and the shares 3,
// 2, 3 and 2. With fewer units than coins, some coins carry 0. The count must be above zero.
int32_t CurrencyHudWidget::CoinShare(int32_t amount, int32_t i, int32_t count) {
  // ceil(lerp(0, amount, i / count)) - the same for i - 1, exactly.
  return static_cast<int32_t>(CeilDiv(int64_t{amount} * i, count) -
                              CeilDiv(int64_t{amount} * (i - 1), count));
}

void CurrencyHudWidget::Awake() {
  _canvas = gameObject().GetComponentInParent<engine::Canvas>();
  for (int32_t i = 0; i < groupParticleCount; ++i) MakeParticle();
}

// Adds one hidden coin to the pool. The pool holds pointers, so the returned reference stays valid
// when the vector grows.
CurrencyHudParticle& CurrencyHudWidget::MakeParticle() {
  engine::GameObject* object = gameObject().world().CreateObject(
      "CurrencyHudParticle", particleContainer ? &particleContainer->gameObject() : &gameObject());
  auto* rect = object->AddComponent<engine::RectTransform>();
  // Anchored on the container's pivot: the anchored position is the container's local point.
  const engine::Vector2 pivot = particleContainer
                                    ? particleContainer->GetComponent<engine::RectTransform>()->pivot()
                                    : engine::Vector2{0.5f, 0.5f};
  rect->SetAnchorMin(pivot);
  rect->SetAnchorMax(pivot);
  rect->SetAnchoredPosition({0.0f, 0.0f});
  object->transform().SetLocalScale(engine::Vector3(1.0f));
  auto* image = object->AddComponent<engine::Image>();
  image->SetRaycastTarget(false);
  // The sprite is copied when the coin is made; a later change of the icon doesn't reach coins
  // already in the pool. The native size has to be set first, as particleScale multiplies it: 64
  // units become 32 at 0.5.
  if (currencyIconImage && currencyIconImage->sprite()) {
    image->SetSprite(currencyIconImage->sprite());
    image->SetNativeSize();
    rect->SetSizeDelta(rect->sizeDelta() * particleScale);
  }
  auto particle = std::make_unique<CurrencyHudParticle>(*image, particleMoveAcceleration, maxParticleSpeed);
  particle->SetActive(false);
  particle->OnMovementFinished.Add([this](int32_t carried) { Particle_OnMovementFinished(carried); }, this);
  _currencyAddAnimationParticlePool.push_back(std::move(particle));
  return *_currencyAddAnimationParticlePool.back();
}

void CurrencyHudWidget::SetCurrencyAmount(int32_t currencyAmount) {
  // Coins still in flight would otherwise land later and add to the new amount.
  for (auto& particle : _currencyAddAnimationParticlePool) particle->SetActive(false);
  _currencyAmountTextTarget = _currencyAmount = currencyAmount;
  ShowAmount();
}

void CurrencyHudWidget::AddCurrencyWithAnimation(int32_t addAmount, engine::Vector2 popScreenPosition) {
  // No coin to carry it: the reward arrives at once, as one coin would.
  if (groupParticleCount <= 0) {
    Particle_OnMovementFinished(addAmount);
    return;
  }
  engine::Vector2 start{0.0f};
  const auto* container =
      particleContainer ? particleContainer->GetComponent<engine::RectTransform>() : nullptr;
  // Without a container, or if the conversion fails, the error is logged and the coins start at
  // the container's origin, so the reward is still paid.
  if (!container || !engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(
                        *container, popScreenPosition, _canvas ? _canvas->eventCamera() : nullptr, start)) {
    engine::Log::Error(
        "Currency Hud Widget, ScreenPointToLocalPointInRectangle failed for position ({:.1f}, {:.1f})",
        popScreenPosition.x, popScreenPosition.y);
    start = {0.0f, 0.0f};
  }
  int32_t inactive = 0;
  for (const auto& particle : _currencyAddAnimationParticlePool) inactive += !particle->IsActive();
  // Rewards can overlap, so the pool grows until a whole group is idle: with 20 coins, 5 of them
  // flying, and a group of 20, five more are made.
  for (; inactive < groupParticleCount; ++inactive) MakeParticle();
  int32_t i = 0;
  for (const auto& particle : _currencyAddAnimationParticlePool) {
    if (particle->IsActive()) continue;
    // Counts idle coins only, which gives CoinShare its 1-based index and starts exactly one
    // group.
    if (++i > groupParticleCount) break;
    particle->StartAnimation(CoinShare(addAmount, i, groupParticleCount), start, {0.0f, 0.0f},
                             particleBurstStartSpeed, particleBurstBrakeLerp, particleBurstDuration);
  }
}

// Runs once per landed coin and sets the rate anew from the whole gap still to count: 100 units
// with a duration of 0.5 s give 200 a second.
void CurrencyHudWidget::Particle_OnMovementFinished(int32_t carried) {
  _currencyIconAnimationFactor = 1.0f;
  _currencyAmountTextTarget = SaturatingAdd(_currencyAmountTextTarget, carried);
  const int64_t left = int64_t{_currencyAmountTextTarget} - _currencyAmount;
  const double rate = textIncreaseDuration > 0.0f
                          ? std::ceil(static_cast<double>(left) / textIncreaseDuration)
                          : static_cast<double>(std::numeric_limits<int32_t>::max());
  // Clamped before the cast, as converting a double outside the int32 range is undefined. A
  // negative gap gives a rate of 0, and Update then drops the number without using it.
  _currencyAmountTextIncrease =
      static_cast<int32_t>(std::clamp(rate, 0.0, double{std::numeric_limits<int32_t>::max()}));
  OnCurrencyParticleMovementFinished.Invoke();
}

// Coins move first, so the amount of one that lands in this frame is already in the target when
// the number is stepped below.
void CurrencyHudWidget::Update() {
  // By index: a listener may start a new reward, which grows the pool.
  for (size_t i = 0; i < _currencyAddAnimationParticlePool.size(); ++i)
    _currencyAddAnimationParticlePool[i]->UpdateParticle();
  const float dt = engine::Time::DeltaTime();
  if (currencyIconImage && !engine::Approximately(_currencyIconAnimationFactor, 0.0f)) {
    // Taken before the factor decays, so the frame of a landing shows the full iconPopScale. At an
    // iconPopSpeed of 10 the pop lasts about 0.1 s.
    const float scale = engine::Lerp(1.0f, iconPopScale, _currencyIconAnimationFactor);
    _currencyIconAnimationFactor = std::max(0.0f, _currencyIconAnimationFactor - iconPopSpeed * dt);
    // The pop ends on the icon's own size, not on the last step's.
    currencyIconImage->transform().SetLocalScale(
        engine::Vector3(_currencyIconAnimationFactor > 0.0f ? scale : 1.0f));
  }
  if (_currencyAmount > _currencyAmountTextTarget) {
    // A negative reward: the number drops at once (it only ever counts up).
    _currencyAmount = _currencyAmountTextTarget;
    ShowAmount();
    OnCurrencyAddAnimationFinished.Invoke();
  } else if (_currencyAmount < _currencyAmountTextTarget) {
    // At least one unit a frame: a slow rate at a high frame rate would otherwise stall.
    const double stepped = std::nearbyint(static_cast<double>(_currencyAmount) +
                                          static_cast<double>(_currencyAmountTextIncrease) * dt);
    // At 200 a second and a frame of 0.016 s the step is 3.2, rounded to 3. At 10 a second it
    // would round to 0, and the minimum of 1 takes over. The next line keeps the result from
    // passing the target.
    const double next = std::max(static_cast<double>(_currencyAmount) + 1.0, stepped);
    _currencyAmount = static_cast<int32_t>(std::min(next, static_cast<double>(_currencyAmountTextTarget)));
    ShowAmount();
    // Raised whenever the number catches up with the target, which can happen more than once in a
    // reward if coins land far apart.
    if (_currencyAmount == _currencyAmountTextTarget) OnCurrencyAddAnimationFinished.Invoke();
  }
}

// Update won't run while the widget is disabled, so the flying coins are settled here: their
// amounts go into the target and the number jumps to it, with no events raised.
void CurrencyHudWidget::OnDisable() {
  for (auto& particle : _currencyAddAnimationParticlePool) {
    if (!particle->IsActive()) continue;
    particle->SetActive(false);
    _currencyAmountTextTarget = SaturatingAdd(_currencyAmountTextTarget, particle->CarriedCurrency());
  }
  _currencyAmount = _currencyAmountTextTarget;
  ShowAmount();
}

void CurrencyHudWidget::ShowAmount() {
  // Without a text the amounts are still tracked; only the display is skipped.
  if (!currencyAmountText) return;
  _textBuffer = std::to_string(_currencyAmount);
  currencyAmountText->SetText(_textBuffer);
}

}  // namespace Orvane::UI::Widgets
