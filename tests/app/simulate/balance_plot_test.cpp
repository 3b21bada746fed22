// The balancing picture: axis steps and quantiles, the canvas's text and lines, and a plot of a
// summary that shows each series in its own colour.
#include "app/simulate/balance_plot.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "app/simulate/balance_summary.h"
#include "app/simulate/plot_canvas.h"
#include "tests/support/source_tree.h"

namespace app {
namespace {

const std::string kFont = (engine::testing::AssetsDir() / "Fonts" / "DejaVuSans.ttf").string();

// Pixels of the region darker than mid-grey.
int DarkPixels(const engine::RgbaImage& image, int x0, int y0, int x1, int y1) {
  int dark = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x)
      if (image.At(x, y)[0] < 128 && image.At(x, y)[1] < 128 && image.At(x, y)[2] < 128) ++dark;
  return dark;
}

TEST(BalancePlotTest, AxisStepsAndQuantiles) {
  struct Case {
    double max, step;
  };
  // The steps are 1, 2 or 5 times a power of ten and cut the axis into 4.5 to 8 parts: 10 by 2
  // gives 5, 61 by 10 gives 6.1. A maximum of 0 still gets a step of 1.
  for (const Case& c : {Case{10, 2}, Case{8, 1}, Case{45, 10}, Case{61, 10}, Case{0.3, 0.05}, Case{0, 1}}) {
    SCOPED_TRACE(c.max);
    EXPECT_DOUBLE_EQ(AxisStep(c.max), c.step);
  }
  const std::vector<double> sorted{10, 20, 30, 40, 50};
  // With five values, 0.25 falls on index 0.25 * 4 = 1, which is 20. With two values it falls a
  // quarter of the way from 10 to 20, which is 12.5.
  EXPECT_DOUBLE_EQ(Quantile(sorted, 0.25), 20);
  EXPECT_DOUBLE_EQ(Quantile(sorted, 0.5), 30);
  EXPECT_DOUBLE_EQ(Quantile({10, 20}, 0.25), 12.5);
  EXPECT_DOUBLE_EQ(Quantile({}, 0.5), 0);
}

TEST(BalancePlotTest, CanvasDrawsTextWhereItIsAskedAndLinesWithTheirWidth) {
  PlotCanvas canvas(300, 120, {255, 255, 255, 255});
  std::string error;
  EXPECT_FALSE(canvas.LoadFont("/nonexistent/font.ttf", error));
  EXPECT_NE(error.find("/nonexistent/font.ttf: cannot read"), std::string::npos) << error;
  // The same canvas is used again, so a failed load must not spoil a later one.
  ASSERT_TRUE(canvas.LoadFont(kFont, error)) << error;
  // The y of 50 is the baseline, so the letters stand above it.
  canvas.Text("Level 7", 20, 50, 30, {0, 0, 0, 255});
  const double width = canvas.TextWidth("Level 7", 30);
  EXPECT_GT(width, 60);
  EXPECT_LT(width, 140);
  // Ink inside the text's box, none right of it or below its baseline's descent.
  EXPECT_GT(DarkPixels(canvas.image(), 20, 25, 20 + static_cast<int>(width), 52), 100);
  EXPECT_EQ(DarkPixels(canvas.image(), 22 + static_cast<int>(width), 0, 300, 120), 0);
  EXPECT_EQ(DarkPixels(canvas.image(), 0, 60, 300, 120), 0);

  canvas.Line(10, 100, 290, 100, 4, {0, 0, 0, 255});
  // The box is one column wide and covers rows 97 to 102, so the count is the line's thickness.
  EXPECT_EQ(DarkPixels(canvas.image(), 150, 97, 151, 103), 4) << "a 4 px line covers 4 rows";
  EXPECT_EQ(canvas.image().At(150, 100)[3], 255);
}

TEST(BalancePlotTest, APlotShowsEachSeriesInItsColour) {
  std::vector<RaceRow> rows;
  for (int32_t level : {1, 4, 7}) {
    for (double skill : {0.5, 0.95}) {
      for (int i = 0; i < 10; ++i) {
        RaceRow row;
        row.level = level;
        row.skill = skill;
        // Wins are fixed by index, with no randomness: 8 of 10 at skill 0.95 and 3 of 10 at 0.5,
        // on each level.
        row.outcome = i < (skill > 0.9 ? 8 : 3) ? RaceOutcome::Won : RaceOutcome::Caught;
        row.finishTime = 15 + level * 3 + i;
        rows.push_back(row);
      }
    }
  }
  const std::filesystem::path file =
      std::filesystem::temp_directory_path() / ("balance_plot_" + std::to_string(::getpid()) + ".png");
  std::string error;
  ASSERT_TRUE(PlotBalance(BalanceSummary(rows), kFont, file.string(), error)) << error;
  const engine::RgbaImage image = engine::ReadPng(file.string());
  // The picture is in memory by now, so the file goes before the assertions that could end the
  // test early.
  std::filesystem::remove(file);
  ASSERT_EQ(image.width, 1200);
  ASSERT_EQ(image.height, 1500);
  // The first two colours of the palette, each on many pixels (lines, dots, boxes, legend).
  const auto count = [&](uint8_t r, uint8_t g, uint8_t b) {
    int n = 0;
    for (int y = 0; y < image.height; ++y)
      for (int x = 0; x < image.width; ++x)
        if (image.At(x, y)[0] == r && image.At(x, y)[1] == g && image.At(x, y)[2] == b) ++n;
    return n;
  };
  // Colours must match exactly, so blended edge pixels do not count.
  EXPECT_GT(count(31, 119, 180), 1000);
  EXPECT_GT(count(255, 127, 14), 1000);
  // Three levels with two skills must still give two colours: a series is a skill, not a level.
  EXPECT_EQ(count(44, 160, 44), 0) << "a third colour for two series";

  EXPECT_FALSE(PlotBalance(BalanceSummary(rows), kFont, "/nonexistent/dir/plot.png", error));
  EXPECT_NE(error.find("/nonexistent/dir/plot.png: cannot write"), std::string::npos) << error;
}

}  // namespace
}  // namespace app
