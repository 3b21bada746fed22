/*
 * Draws a BalanceSummary as one tall picture with two panels and saves it as PNG. PlotBalance
 * first walks the groups to collect the series, the levels and the slowest win, which fix the
 * columns, the colours and the lower scale, and then walks them again for each panel. Both panels
 * place a group by the same level column and series offset, and Panel turns values into pixel
 * rows. The groups must come ordered by level, as BalanceSummary gives them.
 */
#include "app/simulate/balance_plot.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

#include "app/simulate/balance_summary.h"
#include "app/simulate/plot_canvas.h"
#include "engine/core/number_text.h"

namespace app {
namespace {

constexpr int kWidth = 1200, kHeight = 1500;
constexpr double kLeft = 120, kRight = 40;
constexpr Rgba kBackground{255, 255, 255, 255}, kInk{40, 40, 48, 255}, kGrid{225, 225, 232, 255},
    kMuted{110, 110, 120, 255};
// Told apart by colour and by lightness (so a grey print still reads).
constexpr Rgba kPalette[] = {{31, 119, 180, 255},  {255, 127, 14, 255},  {44, 160, 44, 255},
                             {214, 39, 40, 255},   {148, 103, 189, 255}, {140, 86, 75, 255},
                             {227, 119, 194, 255}, {23, 190, 207, 255}};

Rgba Faded(Rgba c, uint8_t alpha) { return {c.r, c.g, c.b, alpha}; }

// Maps a value in 0..yMax to a pixel row. Rows grow downwards, so larger values get a smaller y:
// between 170 and 700 with yMax 1, the value 0.5 lands on 435. Values outside the range stay at
// the edge; yMax must be above 0.
struct Panel {
  double top, bottom;
  double yMax;
  double Y(double value) const { return bottom - (bottom - top) * std::clamp(value / yMax, 0.0, 1.0); }
};

// Horizontal grid lines with labels at each step, the frame, and the axis titles.
void DrawAxes(PlotCanvas& canvas, const Panel& panel, double step, const char* title, const char* yTitle,
              const std::vector<int32_t>& levels, bool percent) {
  const double right = kWidth - kRight;
  canvas.Text(title, kLeft, panel.top - 22, 26, kInk);
  // Repeated adding gathers rounding error, so the extra thousandth of a step keeps the topmost
  // line when v ends slightly above yMax.
  for (double v = 0; v <= panel.yMax + step / 1000; v += step) {
    const double y = panel.Y(v);
    canvas.Line(kLeft, y, right, y, 1, kGrid);
    const std::string label = percent ? fmt::format("{:.0f}%", 100 * v) : engine::ToInvariant(v);
    canvas.Text(label, kLeft - 12, y + 7, 20, kMuted, PlotCanvas::Align::Right);
  }
  canvas.Line(kLeft, panel.top, kLeft, panel.bottom, 2, kInk);
  canvas.Line(kLeft, panel.bottom, right, panel.bottom, 2, kInk);
  // Upright text starts at its lower end, so the start lies half the text's width below the
  // panel's middle.
  canvas.Text(yTitle, 36, (panel.top + panel.bottom) / 2 + canvas.TextWidth(yTitle, 22) / 2, 22, kInk,
              PlotCanvas::Align::Left, true);
  // The same slots as in PlotBalance: the ticks stand under the data only while both agree. levels
  // must not be empty.
  const double slot = (right - kLeft) / static_cast<double>(levels.size());
  for (size_t i = 0; i < levels.size(); ++i) {
    const double x = kLeft + slot * (i + 0.5);
    canvas.Line(x, panel.bottom, x, panel.bottom + 8, 2, kInk);
    canvas.Text(std::to_string(levels[i]), x, panel.bottom + 32, 22, kInk, PlotCanvas::Align::Centre);
  }
  canvas.Text("level", (kLeft + right) / 2, panel.bottom + 64, 22, kInk, PlotCanvas::Align::Centre);
}

}  // namespace

// The rank q * (n - 1) may fall between two values: in 10, 20, 30, 40 the 0.25-quantile has rank
// 0.75 and gives 17.5. The input must already be in ascending order.
double Quantile(const std::vector<double>& sorted, double q) {
  if (sorted.empty()) return 0.0;
  const double at = std::clamp(q, 0.0, 1.0) * static_cast<double>(sorted.size() - 1);
  const size_t below = static_cast<size_t>(std::floor(at));
  const size_t above = std::min(below + 1, sorted.size() - 1);
  return sorted[below] + (sorted[above] - sorted[below]) * (at - static_cast<double>(below));
}

// Starts from the power of ten at or below max / 8 and takes its first multiple that needs no more
// than 8 steps. For 47 the power is 1; multiples 1, 2 and 5 need 47, 23.5 and 9.4 steps, so the
// answer is 10. A max that is zero, negative, NaN or infinite gives 1.
double AxisStep(double max) {
  if (!(max > 0) || !std::isfinite(max)) return 1.0;
  const double magnitude = std::pow(10.0, std::floor(std::log10(max / 8)));
  for (const double m : {1.0, 2.0, 5.0, 10.0})
    if (max / (m * magnitude) <= 8) return m * magnitude;
  return 10 * magnitude;
}

bool PlotBalance(const BalanceSummary& summary, const std::string& fontPath, const std::string& path,
                 std::string& error) {
  PlotCanvas canvas(kWidth, kHeight, kBackground);
  if (!canvas.LoadFont(fontPath, error)) return false;

  // The series: one per skill and reaction, in the summary's order; the levels along x.
  std::map<std::pair<double, double>, size_t> series;
  std::vector<int32_t> levels;
  bool reactions = false;
  double slowest = 0;
  for (const BalanceGroup& g : summary.groups()) {
    series.emplace(std::pair{g.skill, g.reaction}, 0);
    // Groups of one level are neighbours, so comparing with the last entry keeps the levels
    // distinct and ascending, which the binary search in levelX depends on.
    if (levels.empty() || levels.back() != g.level) levels.push_back(g.level);
    reactions = reactions || g.reaction != 0;
    for (const double t : g.finishTimes) slowest = std::max(slowest, t);
  }
  size_t index = 0;
  // The numbers follow the map's key order, skill before reaction, and select both the colour and
  // the sideways place.
  for (auto& [key, i] : series) i = index++;
  const size_t count = std::max<size_t>(series.size(), 1);
  // With no groups, a stand-alone level 1 keeps the slot width finite, so the empty axes can still
  // be drawn.
  if (levels.empty()) levels.push_back(1);
  const double right = kWidth - kRight;
  const double slot = (right - kLeft) / static_cast<double>(levels.size());
  const auto levelX = [&](int32_t level) {
    const size_t i =
        static_cast<size_t>(std::lower_bound(levels.begin(), levels.end(), level) - levels.begin());
    return kLeft + slot * (static_cast<double>(i) + 0.5);
  };
  // The series of a level share 80 % of its slot, at most 40 pixels apart. With 4 levels and 3
  // series the slot is 260, the spread 40 and the offsets are -40, 0 and 40.
  const double spread = std::min(slot * 0.8 / static_cast<double>(count), 40.0);
  const auto offset = [&](size_t s) { return (static_cast<double>(s) - (count - 1) / 2.0) * spread; };
  const auto colour = [](size_t s) { return kPalette[s % std::size(kPalette)]; };

  canvas.Text(fmt::format("Balance: {} simulated races", summary.races()), kLeft, 52, 34, kInk);
  // The legend, in one row under the title.
  double legendX = kLeft;
  for (const auto& [key, s] : series) {
    const std::string label = reactions
                                  ? fmt::format("skill {}, reaction {} s", engine::ToInvariant(key.first),
                                                engine::ToInvariant(key.second))
                                  : fmt::format("skill {}", engine::ToInvariant(key.first));
    canvas.FillRect(legendX, 80, legendX + 22, 102, colour(s));
    canvas.Text(label, legendX + 30, 99, 22, kInk);
    legendX += 30 + canvas.TextWidth(label, 22) + 36;
  }

  // Win rate with its interval: whiskers, then lines between levels, then the dots on top.
  const Panel wins{170, 700, 1.0};
  DrawAxes(canvas, wins, 0.1, "Win rate (95% Wilson interval)", "races won", levels, true);
  std::map<size_t, std::vector<std::pair<double, double>>> points;
  for (const BalanceGroup& g : summary.groups()) {
    const size_t s = series.at({g.skill, g.reaction});
    const double x = levelX(g.level) + offset(s);
    const double low = wins.Y(g.winInterval.low), high = wins.Y(g.winInterval.high);
    canvas.Line(x, low, x, high, 2, Faded(colour(s), 170));
    canvas.Line(x - 6, low, x + 6, low, 2, Faded(colour(s), 170));
    canvas.Line(x - 6, high, x + 6, high, 2, Faded(colour(s), 170));
    points[s].push_back({x, wins.Y(g.winRate())});
  }
  for (const auto& [s, line] : points) {
    for (size_t i = 1; i < line.size(); ++i)
      canvas.Line(line[i - 1].first, line[i - 1].second, line[i].first, line[i].second, 3, colour(s));
    for (const auto& [x, y] : line) {
      // The larger background dot leaves a ring 1.5 pixels wide that sets the marker off from the
      // lines.
      canvas.Dot(x, y, 7, kBackground);
      canvas.Dot(x, y, 5.5, colour(s));
    }
  }

  // Finish times of the won races: a box per level and series.
  const double step = AxisStep(slowest > 0 ? slowest : 10.0);
  // The top is rounded up to a whole step, so the last grid line meets the panel's edge: a slowest
  // win of 47 s gives steps of 10 and a top of 50. Without wins, 10 s is used instead.
  const Panel times{900, 1380, std::ceil((slowest > 0 ? slowest : 10.0) / step) * step};
  DrawAxes(canvas, times, step, "Finish time of the won races", "seconds", levels, false);
  const double half = std::max(spread * 0.35, 3.0);
  for (const BalanceGroup& g : summary.groups()) {
    const size_t s = series.at({g.skill, g.reaction});
    const double x = levelX(g.level) + offset(s);
    if (g.finishTimes.empty()) {
      canvas.Text("none won", x, times.bottom - 10, 14, kMuted, PlotCanvas::Align::Left, true);
      continue;
    }
    std::vector<double> sorted = g.finishTimes;
    std::sort(sorted.begin(), sorted.end());
    const double q1 = times.Y(Quantile(sorted, 0.25)), q3 = times.Y(Quantile(sorted, 0.75));
    const double lo = times.Y(sorted.front()), hi = times.Y(sorted.back());
    canvas.Line(x, lo, x, q1, 2, colour(s));
    canvas.Line(x, q3, x, hi, 2, colour(s));
    canvas.Line(x - half / 2, lo, x + half / 2, lo, 2, colour(s));
    canvas.Line(x - half / 2, hi, x + half / 2, hi, 2, colour(s));
    // q3 is the upper edge because rows grow downwards. When the quartiles coincide, as with a
    // single win, the fill still gets 2 pixels of height.
    canvas.FillRect(x - half, q3, x + half, std::max(q1, q3 + 2), Faded(colour(s), 90));
    canvas.Line(x - half, q3, x + half, q3, 2, colour(s));
    canvas.Line(x - half, q1, x + half, q1, 2, colour(s));
    canvas.Line(x - half, q3, x - half, q1, 2, colour(s));
    canvas.Line(x + half, q3, x + half, q1, 2, colour(s));
    const double median = times.Y(g.medianFinish);
    canvas.Line(x - half, median, x + half, median, 4, kInk);
  }
  canvas.Text("Boxes: quartiles and median; whiskers: fastest and slowest win.", kLeft, kHeight - 24, 18,
              kMuted);
  if (!canvas.SavePng(path)) {
    error = fmt::format("{}: cannot write the picture", path);
    return false;
  }
  return true;
}

}  // namespace app
