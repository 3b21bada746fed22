/*
 * Groups race rows by level, skill and reaction and works out each group's figures once, in the
 * constructor. The counts are gathered over all rows first, since the interval and the median need
 * a group's complete totals. Table then only formats the stored groups.
 */
#include "app/simulate/balance_summary.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

#include "engine/core/number_text.h"

namespace app {

Interval WilsonInterval(int64_t successes, int64_t trials) {
  if (trials <= 0) return {};
  constexpr double z = 1.959963984540054;  // the normal quantile of 97.5 %
  const double n = static_cast<double>(trials);
  const double p = static_cast<double>(successes) / n;
  const double z2 = z * z;
  const double centre = (p + z2 / (2 * n)) / (1 + z2 / n);
  const double half = z * std::sqrt(p * (1 - p) / n + z2 / (4 * n * n)) / (1 + z2 / n);
  return {std::max(0.0, centre - half), std::min(1.0, centre + half)};
}

// Works on a copy because nth_element reorders it. For 9, 1, 5, 3 the upper middle is 5 and the
// largest value to its left is 3, so the result is 4.
double Median(std::vector<double> values) {
  if (values.empty()) return 0.0;
  const size_t middle = values.size() / 2;
  std::nth_element(values.begin(), values.begin() + middle, values.end());
  const double upper = values[middle];
  if (values.size() % 2) return upper;
  const double lower = *std::max_element(values.begin(), values.begin() + middle);
  return (lower + upper) / 2;
}

BalanceSummary::BalanceSummary(std::span<const RaceRow> rows) {
  // The map's key order becomes the order of groups(); keys match by exact value, so skills that
  // differ slightly form separate groups.
  std::map<std::tuple<int32_t, double, double>, BalanceGroup> groups;
  for (const RaceRow& row : rows) {
    BalanceGroup& g = groups[{row.level, row.skill, row.reaction}];
    g.level = row.level;
    g.skill = row.skill;
    g.reaction = row.reaction;
    ++g.races;
    g.won += row.outcome == RaceOutcome::Won;
    g.caught += row.outcome == RaceOutcome::Caught;
    g.timedOut += row.outcome == RaceOutcome::TimedOut;
    g.bots += row.bots;
    g.botsShot += row.botsShot;
    if (row.outcome == RaceOutcome::Won) g.finishTimes.push_back(row.finishTime);
  }
  _races = static_cast<int64_t>(rows.size());
  for (auto& [key, g] : groups) {
    g.winInterval = WilsonInterval(g.won, g.races);
    g.medianFinish = Median(g.finishTimes);
    _groups.push_back(std::move(g));
  }
}

std::string BalanceSummary::Table() const {
  const auto percent = [](double share) { return fmt::format("{:.1f}%", 100 * share); };
  std::string out = fmt::format("{:>5}  {:>5}  {:>8}  {:>6}  {:>8}  {:>15}  {:>6}  {:>9}  {:>13}  {:>10}\n",
                                "level", "skill", "reaction", "races", "win rate", "95% interval", "caught",
                                "timed out", "median finish", "eliminated");
  for (const BalanceGroup& g : _groups) {
    const std::string interval =
        fmt::format("[{}, {}]", percent(g.winInterval.low), percent(g.winInterval.high));
    // Without a win the stored median is 0, which would read as a time.
    const std::string median = g.won ? fmt::format("{:.2f} s", g.medianFinish) : "-";
    // At least 1, as a group comes into being only through a row.
    const double races = static_cast<double>(g.races);
    out += fmt::format("{:>5}  {:>5}  {:>6} s  {:>6}  {:>8}  {:>15}  {:>6}  {:>9}  {:>13}  {:>10}\n", g.level,
                       engine::ToInvariant(g.skill), engine::ToInvariant(g.reaction), g.races,
                       percent(g.winRate()), interval, percent(g.caught / races), percent(g.timedOut / races),
                       median, percent(g.eliminationRate()));
  }
  return out;
}

}  // namespace app
