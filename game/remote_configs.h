#pragma once
// The game's remotely configurable settings, a remote-config definition class: the code values
// are the defaults, and a remote-config platform that fetches overwrites them. Its field names
// share one name space with the SDK's own remote-config fields.
#include <cstdint>

class RemoteConfigs {
 public:
  static constexpr const char* ClassName = "RemoteConfigs";
  static constexpr int32_t kDefaultTargetFrameRate = 60;
  static constexpr int32_t kDefaultPerformanceMinFPS = 40;

  static inline int32_t TargetFrameRate = kDefaultTargetFrameRate;
  static inline int32_t PerformanceMinFPS = kDefaultPerformanceMinFPS;

  // Registers the fields with the remote-config registry (once) and lets a test world put both
  // values back to their defaults.
  static void Register();
};
