#include "engine/backend/frame_time_stats.h"

#include <algorithm>
#include <cmath>

namespace engine {

void FrameTimeStats::Add(double seconds) {
  _samples[_next] = seconds;
  _next = (_next + 1) % kCapacity;
  _count = std::min(_count + 1, kCapacity);
}

double FrameTimeStats::Percentile(double fraction) const {
  if (_count == 0) return 0.0;
  std::array<double, kCapacity> sorted;
  std::copy_n(_samples.begin(), _count, sorted.begin());
  // Nearest rank: the smallest value with at least this fraction of the frames at or below it.
  const double rank = std::ceil(std::clamp(fraction, 0.0, 1.0) * static_cast<double>(_count));
  const size_t index = rank < 1.0 ? 0 : static_cast<size_t>(rank) - 1;
  std::nth_element(sorted.begin(), sorted.begin() + static_cast<std::ptrdiff_t>(index),
                   sorted.begin() + static_cast<std::ptrdiff_t>(_count));
  return sorted[index];
}

}  // namespace engine
