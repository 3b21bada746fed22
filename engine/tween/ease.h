#pragma once
// The standard eases: progress t in [0, 1] -> eased progress (1 at t = 1; Back and Elastic
// overshoot). Names are the enumerators' ("InOutQuad"). The InOut polynomial eases select their
// half without a data-dependent branch, so tweens in random phases cost the same as in phase.
#include <optional>
#include <string_view>

namespace engine {

enum class Ease : unsigned char {
  Linear,
  InSine, OutSine, InOutSine,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InQuart, OutQuart, InOutQuart,
  InQuint, OutQuint, InOutQuint,
  InExpo, OutExpo, InOutExpo,
  InCirc, OutCirc, InOutCirc,
  InBack, OutBack, InOutBack,
  InElastic, OutElastic, InOutElastic,
  InBounce, OutBounce, InOutBounce,
};
inline constexpr int kEaseCount = static_cast<int>(Ease::InOutBounce) + 1;

using EaseFunction = float (*)(float t);

EaseFunction GetEaseFunction(Ease ease);
inline float Evaluate(Ease ease, float t) { return GetEaseFunction(ease)(t); }
const char* ToString(Ease ease);
// The ease of that exact name, or nothing.
std::optional<Ease> ParseEase(std::string_view name);

}  // namespace engine
