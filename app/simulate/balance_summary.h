#pragma once
// The balancing summary of simulated races, one line per level, skill and reaction: the win
// rate with its 95 % Wilson score interval, the shares caught and timed out, the median finish
// time of the won races and the elimination rate (the share of bots caught on red).
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "app/simulate/race_row.h"

namespace app {

struct Interval {
  double low = 0.0, high = 0.0;
};

// The 95 % Wilson score interval of a proportion of successes in trials (trials > 0).
Interval WilsonInterval(int64_t successes, int64_t trials);
// The median of the values (the mean of the middle two for an even count); 0 for none.
double Median(std::vector<double> values);

struct BalanceGroup {
  int32_t level = 0;
  double skill = 0.0, reaction = 0.0;
  int64_t races = 0, won = 0, caught = 0, timedOut = 0;
  int64_t bots = 0, botsShot = 0;
  Interval winInterval;
  double medianFinish = 0.0;        // of the won races; 0 when none was won
  std::vector<double> finishTimes;  // of the won races, in row order

  double winRate() const { return races ? static_cast<double>(won) / races : 0.0; }
  double eliminationRate() const { return bots ? static_cast<double>(botsShot) / bots : 0.0; }
};

class BalanceSummary {
 public:
  explicit BalanceSummary(std::span<const RaceRow> rows);
  // Ordered by level, then skill, then reaction.
  const std::vector<BalanceGroup>& groups() const { return _groups; }
  int64_t races() const { return _races; }
  // The table as text, a header line and one line per group.
  std::string Table() const;

 private:
  std::vector<BalanceGroup> _groups;
  int64_t _races = 0;
};

}  // namespace app
