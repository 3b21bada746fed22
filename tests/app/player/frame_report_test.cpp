#include "app/player/frame_report.h"

#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>

namespace app {
namespace {

// The report's "name=value" fields.
std::map<std::string, double> Fields(const std::string& line) {
  std::map<std::string, double> fields;
  std::istringstream words(line);
  for (std::string word; words >> word;) {
    const size_t eq = word.find('=');
    if (eq != std::string::npos) fields[word.substr(0, eq)] = std::stod(word.substr(eq + 1));
  }
  return fields;
}

TEST(FrameReportTest, RaceFramesOnlyWithTheirIntervalWorkAndProcessorTime) {
  FrameReport report;
  // Frame k starts at k * 20 ms after a pacing sleep, works k ms (main thread k / 2 ms, the
  // whole process 2k ms) and is presented; frames 0 (no interval yet) and the menu's are left out.
  for (int k = 0; k <= 100; ++k) {
    const double start = k * 0.020, work = k * 0.001;
    report.BeginFrame({start, start, 10.0 + start});
    const bool race = k <= 50 || k > 60;  // frames 51..60: a menu between races
    report.EndFrame({start + work, start + work / 2, 10.0 + start + 2 * work}, race, race ? 30 + k % 3 : 99);
  }
  EXPECT_EQ(report.frames(), 90u);
  const auto f = Fields(report.Line());
  EXPECT_EQ(f.at("race"), 90);
  EXPECT_EQ(f.at("dropped"), 0);
  // Work of the counted frames: 1..50 and 61..100 ms; the 95th of 90 by nearest rank is the 86th.
  struct Case {
    const char* field;
    double ms;
  };
  for (const Case c : {Case{"work_p50", 45}, Case{"work_p95", 96}, Case{"work_p99", 100},
                       Case{"cpu_main_p50", 22.5}, Case{"cpu_all_p95", 192}}) {
    SCOPED_TRACE(c.field);
    EXPECT_NEAR(f.at(c.field), c.ms, 0.01);
  }
  // Frame k is presented (k - (k-1)) * 20 ms + 1 ms after the one before it.
  EXPECT_NEAR(f.at("interval_p50"), 21, 0.01);
  EXPECT_EQ(f.at("draw_calls_max"), 32) << "the menu's frames are not counted";
}

TEST(FrameReportTest, FramesPastTheCapacityAreCountedAsDropped) {
  FrameReport report;
  for (size_t k = 0; k <= FrameReport::kCapacity + 5; ++k) {
    const double t = static_cast<double>(k) * 0.016;
    report.BeginFrame({t, 0, 0});
    report.EndFrame({t + 0.004, 0, 0}, true, 1);
  }
  EXPECT_EQ(report.frames(), FrameReport::kCapacity);
  EXPECT_EQ(Fields(report.Line()).at("dropped"), 5);
}

}  // namespace
}  // namespace app
