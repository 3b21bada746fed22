#include "game/remote_configs.h"

#include "engine/core/access_points.h"

void RemoteConfigs::Register() {
  engine::AccessPoints::Register("RemoteConfigs", [] {
    TargetFrameRate = kDefaultTargetFrameRate;
    PerformanceMinFPS = kDefaultPerformanceMinFPS;
  });
}
