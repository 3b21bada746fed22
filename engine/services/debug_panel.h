#pragma once
// The in-game debug panel's visibility. The backend's panel sets it; the game listens. The state
// is the whole service, so tests use it as is.
#include "engine/core/event.h"

namespace engine {

class DebugPanel {
 public:
  static bool visible();
  // Raises VisibilityChanged when the flag changes.
  static void SetVisible(bool visible);
  static Event<bool>& VisibilityChanged();
  // Hidden, without listeners.
  static void Reset();
};

}  // namespace engine
