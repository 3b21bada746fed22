#pragma once
// The game's remotely configurable settings. The code values are the defaults; a remote
// configuration that arrives before loading finishes may overwrite them.
#include <cstdint>

class RemoteConfigs {
 public:
  static constexpr int32_t kDefaultTargetFrameRate = 60;
  static constexpr int32_t kDefaultPerformanceMinFPS = 40;

  static inline int32_t TargetFrameRate = kDefaultTargetFrameRate;
  static inline int32_t PerformanceMinFPS = kDefaultPerformanceMinFPS;

  // Lets a test world put both values back to their defaults.
  static void Register();
};
