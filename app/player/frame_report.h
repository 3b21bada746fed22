#pragma once
// The race frames of a windowed run, for --report-frames: each frame's interval from the
// previous present (what a player sees), its own work from the step's start to its present
// returning (the pacing sleep left out), the processor time the main thread and the whole
// process (a software rasteriser's threads too) spent in that span, and its draw calls. On a
// shared machine the wall times grow with the load; the processor times much less. Fixed
// storage: recording a frame never allocates.
#include <cstddef>
#include <string>
#include <vector>

namespace app {

class FrameReport {
 public:
  // Frames past this many (18 minutes at 60 fps) are counted but not kept.
  static constexpr size_t kCapacity = 65536;

  FrameReport();
  // now: the platform clock; threadCpu, processCpu: processor seconds of the calling (main)
  // thread and of the whole process so far.
  struct Clocks {
    double now = 0, threadCpu = 0, processCpu = 0;
  };
  static Clocks Read(double now);

  void BeginFrame(const Clocks& at);
  // Ends the frame begun last; counted only when the frame belongs to a race.
  void EndFrame(const Clocks& at, bool counted, long long drawCalls);
  size_t frames() const { return _interval.size(); }
  // "frames race=N interval_p50=… work_p99=… draw_calls_max=…" with times in milliseconds.
  std::string Line();

 private:
  std::vector<double> _interval, _work, _threadCpu, _processCpu, _drawCalls;
  Clocks _begin;
  bool _begun = false;
  double _lastPresent = -1.0;
  size_t _dropped = 0;
};

}  // namespace app
