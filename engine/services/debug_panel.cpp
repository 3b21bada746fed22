/*
 * Keeps the visible flag and its event together in one WorldLocal slot that the static methods
 * share.
 */
#include "engine/services/debug_panel.h"

#include "engine/core/world_local.h"

namespace engine {
namespace {
struct Panel {
  bool visible = false;
  Event<bool> changed;
};
Panel& State() {
  static WorldLocal<Panel> slot;
  return slot.Get();
}
}  // namespace

bool DebugPanel::visible() { return State().visible; }

void DebugPanel::SetVisible(bool visible) {
  Panel& panel = State();
  if (visible == panel.visible) return;
  // Set before the event, so listeners calling visible() read the new value.
  panel.visible = visible;
  panel.changed.Invoke(visible);
}

Event<bool>& DebugPanel::VisibilityChanged() { return State().changed; }

void DebugPanel::Reset() {
  Panel& panel = State();
  // Written directly, so a reset notifies nobody.
  panel.visible = false;
  panel.changed.Clear();
}

}  // namespace engine
