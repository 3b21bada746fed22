#pragma once
// The times of the last frames presented, for the debug panel's percentiles: a fixed ring, so
// recording a frame never allocates.
#include <array>
#include <cstddef>
#include <span>

namespace engine {

// The value that this fraction (0..1) of the values do not exceed, by the nearest rank (the
// smallest value with at least that fraction at or below it); 0 for no values. Reorders them.
double NearestRankPercentile(std::span<double> values, double fraction);

class FrameTimeStats {
 public:
  static constexpr size_t kCapacity = 600;  // ten seconds at 60 frames a second

  void Add(double seconds);
  size_t count() const { return _count; }
  // The frame time (seconds) that this fraction (0..1) of the recorded frames do not exceed,
  // by the nearest rank; 0 before any frame.
  double Percentile(double fraction) const;

 private:
  std::array<double, kCapacity> _samples{};
  size_t _next = 0, _count = 0;
};

}  // namespace engine
