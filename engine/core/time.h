#pragma once
// Read access to the current world's clocks, and the global time scale.
#include <cstdint>

namespace engine {

class Time {
 public:
  // Scaled seconds of the last frame (the fixed step inside a physics step).
  static float DeltaTime();
  static float UnscaledDeltaTime();
  // Scaled seconds since the world started (the fixed clock inside a physics step).
  static double GameTime();
  static double UnscaledTime();
  static double RealtimeSinceStartup();
  static double FixedTime();
  static int64_t FrameCount();
  static float TimeScale();
  // The global time scale; no stack, the last writer wins. Negative values read as 0.
  static void SetTimeScale(float scale);
  static float FixedDeltaTime();
  static void SetFixedDeltaTime(float step);
  static bool InFixedTimeStep();
};

}  // namespace engine
