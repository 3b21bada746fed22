#pragma once
// The picture of a balancing summary, as PNG: the win rate by level, a line per autopilot skill
// (and reaction) with its 95 % interval, above the finish-time distribution of the won races per
// level, a box per skill (quartiles, median, whiskers to the fastest and slowest).
#include <string>
#include <vector>

namespace app {

class BalanceSummary;

// False, with the reason, when the font cannot be read or the file cannot be written.
bool PlotBalance(const BalanceSummary& summary, const std::string& fontPath, const std::string& path,
                 std::string& error);

// The q-quantile (0..1) of sorted values, interpolated between neighbours; 0 for none.
double Quantile(const std::vector<double>& sorted, double q);
// A round step for an axis from 0 to max with at most about eight ticks (1, 2 or 5 × 10^k).
double AxisStep(double max);

}  // namespace app
