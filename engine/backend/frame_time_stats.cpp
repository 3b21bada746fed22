/*
 * Keeps the latest frame times in a ring and answers percentiles by partly sorting a copy.
 */
#include "engine/backend/frame_time_stats.h"

#include <algorithm>
#include <cmath>

namespace engine {

double NearestRankPercentile(std::span<double> values, double fraction) {
  if (values.empty()) return 0.0;
  // Ranks count from 1: 0.95 of 10 values is 9.5, so rank 10 and index 9. A fraction of 0 gives
  // the smallest value.
  const double rank = std::ceil(std::clamp(fraction, 0.0, 1.0) * static_cast<double>(values.size()));
  const size_t index = rank < 1.0 ? 0 : static_cast<size_t>(rank) - 1;
  std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(index), values.end());
  return values[index];
}

void FrameTimeStats::Add(double seconds) {
  _samples[_next] = seconds;
  _next = (_next + 1) % kCapacity;
  _count = std::min(_count + 1, kCapacity);
}

double FrameTimeStats::Percentile(double fraction) const {
  // The ranking reorders its input, which would break the ring's age order, hence the copy. Until
  // the ring is full, its first _count slots are the filled ones.
  std::array<double, kCapacity> sorted;
  std::copy_n(_samples.begin(), _count, sorted.begin());
  return NearestRankPercentile(std::span<double>(sorted.data(), _count), fraction);
}

}  // namespace engine
