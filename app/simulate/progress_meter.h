#pragma once
// Progress of a long batch: on a terminal a bar redrawn in place (done, rate, time left); into
// a file or a pipe a plain line every few seconds, so logs stay readable.
#include <cstddef>
#include <iosfwd>
#include <string>

namespace app {

class ProgressMeter {
 public:
  static constexpr double kRedrawSeconds = 0.2;  // the bar
  static constexpr double kLineSeconds = 5.0;    // the plain lines
  static constexpr int kBarWidth = 30;

  ProgressMeter(std::ostream& out, bool terminal, size_t total, std::string unit = "races");
  // now: seconds since the batch began.
  void Update(size_t done, double now);
  // The last state, always shown; the bar's line is ended.
  void Finish(size_t done, double now);

  // "1200/21000 races (5.7%), 84.0 races/s, 3m 20s left"; the rate and time left once known.
  std::string Text(size_t done, double now) const;
  // "[#######-----------]" of kBarWidth cells.
  static std::string Bar(size_t done, size_t total);
  // "45s", "3m 20s", "2h 05m".
  static std::string Duration(double seconds);

 private:
  void Show(size_t done, double now);

  std::ostream& _out;
  bool _terminal;
  size_t _total;
  std::string _unit;
  double _shownAt = -1e9;
};

}  // namespace app
