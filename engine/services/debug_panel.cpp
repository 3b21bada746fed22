#include "engine/services/debug_panel.h"

#include <memory>

namespace engine {
namespace {
bool g_visible = false;
std::unique_ptr<Event<bool>>& Changed() {
  static auto event = std::make_unique<Event<bool>>();
  return event;
}
}  // namespace

bool DebugPanel::visible() { return g_visible; }

void DebugPanel::SetVisible(bool visible) {
  if (visible == g_visible) return;
  g_visible = visible;
  Changed()->Invoke(visible);
}

Event<bool>& DebugPanel::VisibilityChanged() { return *Changed(); }

void DebugPanel::Reset() {
  g_visible = false;
  Changed() = std::make_unique<Event<bool>>();
}

}  // namespace engine
