/*
 * Turns clock readings taken at the start and end of a frame into samples, and the samples into
 * one line of percentiles. BeginFrame keeps the start readings, and EndFrame stores the
 * differences in five parallel vectors, so one index is the same frame in all of them.
 */
#include "app/player/frame_report.h"

#include <fmt/format.h>

#include <algorithm>
#include <ctime>
#include <utility>

#include "engine/backend/frame_time_stats.h"

namespace app {
namespace {

double CpuSeconds(clockid_t clock) {
  timespec t{};
  clock_gettime(clock, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

}  // namespace

FrameReport::Clocks FrameReport::Read(double now) {
  return {now, CpuSeconds(CLOCK_THREAD_CPUTIME_ID), CpuSeconds(CLOCK_PROCESS_CPUTIME_ID)};
}

FrameReport::FrameReport() {
  // EndFrame stops adding at kCapacity, so with this much reserved its push_back calls don't
  // reallocate.
  for (auto* v : {&_interval, &_work, &_threadCpu, &_processCpu, &_drawCalls}) v->reserve(kCapacity);
}

void FrameReport::BeginFrame(const Clocks& at) {
  _begin = at;
  _begun = true;
}

void FrameReport::EndFrame(const Clocks& at, bool counted, long long drawCalls) {
  const double last = _lastPresent;
  // Moved on for uncounted frames too, so the first race frame's interval starts at the frame just
  // before it, not at the end of an earlier race.
  _lastPresent = at.now;
  // The first frame has no interval, and a frame that did not begin has no work.
  if (!counted || last < 0 || !_begun) return;
  // The five vectors grow together, so one size speaks for all.
  if (_interval.size() == kCapacity) {
    ++_dropped;
    return;
  }
  _interval.push_back(at.now - last);
  _work.push_back(at.now - _begin.now);
  _threadCpu.push_back(at.threadCpu - _begin.threadCpu);
  _processCpu.push_back(at.processCpu - _begin.processCpu);
  _drawCalls.push_back(static_cast<double>(drawCalls));
}

std::string FrameReport::Line() {
  std::string line = fmt::format("frames race={} dropped={}", _interval.size(), _dropped);
  const std::pair<const char*, std::vector<double>*> times[] = {
      {"interval", &_interval}, {"work", &_work}, {"cpu_main", &_threadCpu}, {"cpu_all", &_processCpu}};
  // Samples are in seconds, so 0.0167 prints as 16.70.
  for (const auto& [name, values] : times)
    for (const int p : {50, 95, 99})
      line += fmt::format(" {}_p{}={:.2f}", name, p, engine::NearestRankPercentile(*values, p / 100.0) * 1e3);
  const double maxCalls = _drawCalls.empty() ? 0.0 : *std::max_element(_drawCalls.begin(), _drawCalls.end());
  line += fmt::format(" draw_calls_p50={:.0f} draw_calls_max={:.0f}",
                      engine::NearestRankPercentile(_drawCalls, 0.5), maxCalls);
  return line;
}

}  // namespace app
