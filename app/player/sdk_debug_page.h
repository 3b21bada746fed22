#pragma once
// The SDK page of the player's debug panel: the live SDK's status and its last log lines. Create
// it before the scene is built, so the SDK's first lines are kept.
#include "app/player/sdk_log_history.h"

namespace app {

class SdkDebugPage {
 public:
  // Draws the page with Dear ImGui, inside the panel's section.
  void Draw() const;
  const SdkLogHistory& log() const { return _log; }

 private:
  SdkLogHistory _log;
};

}  // namespace app
