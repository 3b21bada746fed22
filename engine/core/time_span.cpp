#include "engine/core/time_span.h"

#include <cmath>
#include <limits>

namespace engine {

TimeSpan TimeSpan::FromSeconds(double seconds) {
  const double ticks = std::nearbyint(seconds * static_cast<double>(kTicksPerSecond));
  // Spans beyond the tick range (or NaN) saturate instead of overflowing.
  constexpr double kMax = static_cast<double>(std::numeric_limits<int64_t>::max());
  if (std::isnan(ticks)) return TimeSpan(0);
  if (ticks >= kMax) return TimeSpan(std::numeric_limits<int64_t>::max());
  if (ticks <= -kMax) return TimeSpan(std::numeric_limits<int64_t>::min());
  return TimeSpan(static_cast<int64_t>(ticks));
}

}  // namespace engine
