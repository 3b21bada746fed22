/*
 * Reports the progress of a counted job, as a bar redrawn in place on a terminal or as separate
 * lines elsewhere. Update calls Show only when enough time has passed since the last display,
 * which Show records; Finish shows the state regardless. The caller supplies the time, in seconds
 * since the start.
 */
#include "app/simulate/progress_meter.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <ostream>

namespace app {

ProgressMeter::ProgressMeter(std::ostream& out, bool terminal, size_t total, std::string unit)
    : _out(out), _terminal(terminal), _total(total), _unit(std::move(unit)) {}

// Rounds before choosing the form, so 59.6 gives 1m 00s rather than 60s; 3725 gives 1h 02m.
std::string ProgressMeter::Duration(double seconds) {
  const int64_t s = std::llround(std::max(seconds, 0.0));
  if (s < 60) return fmt::format("{}s", s);
  if (s < 3600) return fmt::format("{}m {:02}s", s / 60, s % 60);
  return fmt::format("{}h {:02}m", s / 3600, s / 60 % 60);
}

std::string ProgressMeter::Bar(size_t done, size_t total) {
  // A total of 0 shows a full bar, and a done beyond the total is capped so that the unsigned
  // remainder cannot wrap.
  const size_t filled = total ? std::min<size_t>(kBarWidth, done * kBarWidth / total) : kBarWidth;
  return "[" + std::string(filled, '#') + std::string(kBarWidth - filled, '-') + "]";
}

std::string ProgressMeter::Text(size_t done, double now) const {
  const double share = _total ? 100.0 * static_cast<double>(done) / static_cast<double>(_total) : 100.0;
  std::string text = fmt::format("{}/{} {} ({:.1f}%)", done, _total, _unit, share);
  if (done > 0 && now > 0) {
    // The average since the start: 50 of 200 after 10 s is 5 per second, so the remaining 150 take
    // 30 s.
    const double rate = static_cast<double>(done) / now;
    text += fmt::format(", {:.1f} {}/s", rate, _unit);
    if (done < _total) text += fmt::format(", {} left", Duration(static_cast<double>(_total - done) / rate));
  }
  return text;
}

void ProgressMeter::Show(size_t done, double now) {
  _shownAt = now;
  if (_terminal) {
    // Back to the line's start, the bar, and the rest of the old line erased.
    _out << '\r' << Bar(done, _total) << ' ' << Text(done, now) << "\x1b[K" << std::flush;
  } else {
    _out << "progress: " << Text(done, now) << '\n' << std::flush;
  }
}

void ProgressMeter::Update(size_t done, double now) {
  if (now - _shownAt >= (_terminal ? kRedrawSeconds : kLineSeconds)) Show(done, now);
}

void ProgressMeter::Finish(size_t done, double now) {
  Show(done, now);
  // Ends the bar's line, or the next output would continue on it.
  if (_terminal) _out << '\n' << std::flush;
}

}  // namespace app
