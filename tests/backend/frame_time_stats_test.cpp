#include "engine/backend/frame_time_stats.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(FrameTimeStatsTest, PercentilesByNearestRankOverTheLastFrames) {
  FrameTimeStats stats;
  EXPECT_EQ(stats.Percentile(0.95), 0.0) << "no frame yet";
  // 1..100 ms, added out of order: the 95th percentile is 95 ms whatever the order.
  for (int i = 0; i < 100; ++i) stats.Add(((i * 37) % 100 + 1) / 1000.0);
  struct Case {
    double fraction, ms;
  };
  for (const Case c : {Case{0.0, 1}, Case{0.5, 50}, Case{0.95, 95}, Case{0.99, 99}, Case{1.0, 100}}) {
    SCOPED_TRACE(c.fraction);
    EXPECT_DOUBLE_EQ(stats.Percentile(c.fraction), c.ms / 1000.0);
  }
}

TEST(FrameTimeStatsTest, OnlyTheLastCapacityFramesCount) {
  FrameTimeStats stats;
  // A slow start (one second a frame) leaves the window once enough fast frames follow.
  for (size_t i = 0; i < 10; ++i) stats.Add(1.0);
  for (size_t i = 0; i < FrameTimeStats::kCapacity - 1; ++i) stats.Add(0.016);
  EXPECT_EQ(stats.count(), FrameTimeStats::kCapacity);
  EXPECT_DOUBLE_EQ(stats.Percentile(1.0), 1.0) << "one slow frame is still in the window";
  stats.Add(0.016);
  EXPECT_DOUBLE_EQ(stats.Percentile(1.0), 0.016);
}

}  // namespace
}  // namespace engine
