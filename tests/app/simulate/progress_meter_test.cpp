// Progress of a batch: a bar redrawn in place on a terminal, plain lines every few seconds
// otherwise, with the rate and the time left.
#include "app/simulate/progress_meter.h"

#include <gtest/gtest.h>

#include <sstream>

namespace app {
namespace {

TEST(ProgressMeterTest, TellsDoneRateAndTimeLeft) {
  std::ostringstream out;
  const ProgressMeter meter(out, false, 21000);
  EXPECT_EQ(meter.Text(0, 0), "0/21000 races (0.0%)");
  EXPECT_EQ(meter.Text(1200, 15), "1200/21000 races (5.7%), 80.0 races/s, 4m 08s left");
  EXPECT_EQ(meter.Text(21000, 250), "21000/21000 races (100.0%), 84.0 races/s");
  EXPECT_EQ(ProgressMeter::Duration(44.6), "45s");
  EXPECT_EQ(ProgressMeter::Duration(7530), "2h 05m");
  EXPECT_EQ(ProgressMeter::Bar(0, 10), "[" + std::string(30, '-') + "]");
  EXPECT_EQ(ProgressMeter::Bar(5, 10), "[" + std::string(15, '#') + std::string(15, '-') + "]");
  EXPECT_EQ(ProgressMeter::Bar(10, 10), "[" + std::string(30, '#') + "]");
}

TEST(ProgressMeterTest, PlainLinesComeEveryFewSecondsAndTheBarRedrawsInPlace) {
  std::ostringstream plain;
  ProgressMeter lines(plain, false, 100);
  for (int tick = 0; tick <= 120; ++tick) lines.Update(static_cast<size_t>(tick * 100 / 120), tick * 0.1);
  // Updates over 12 s: at 0, 5 and 10 s, one line each; then the last state.
  lines.Finish(100, 12.5);
  EXPECT_EQ(plain.str(),
            "progress: 0/100 races (0.0%)\n"
            "progress: 41/100 races (41.0%), 8.2 races/s, 7s left\n"
            "progress: 83/100 races (83.0%), 8.3 races/s, 2s left\n"
            "progress: 100/100 races (100.0%), 8.0 races/s\n");

  std::ostringstream terminal;
  ProgressMeter bar(terminal, true, 100);
  bar.Update(10, 1.0);
  bar.Update(11, 1.05);  // too soon to redraw
  bar.Finish(100, 2.0);
  const std::string text = terminal.str();
  EXPECT_EQ(text.find('\n'), text.size() - 1) << "one line, redrawn with \\r, ended at the finish";
  EXPECT_NE(text.find("\r[###-"), std::string::npos) << text;
  EXPECT_EQ(text.find("11/100"), std::string::npos) << text;
  EXPECT_NE(text.find("\r[" + std::string(30, '#') + "] 100/100 races"), std::string::npos) << text;
}

}  // namespace
}  // namespace app
