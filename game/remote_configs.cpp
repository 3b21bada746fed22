/*
 * Hands the registry the addresses of the two settings under their field names; the search by
 * class name makes a repeated call do nothing.
 */
#include "game/remote_configs.h"

#include <algorithm>

#include "engine/data/remote_config_registry.h"

void RemoteConfigs::Register() {
  const auto& classes = engine::RemoteConfigRegistry::Classes();
  if (std::none_of(classes.begin(), classes.end(), [](const auto& c) { return c.name == ClassName; })) {
    engine::RemoteConfigRegistry::RegisterClass(ClassName)
        .Field("TargetFrameRate", &TargetFrameRate)
        .Field("PerformanceMinFPS", &PerformanceMinFPS);
  }
}
