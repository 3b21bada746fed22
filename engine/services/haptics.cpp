/*
 * Sends patterns to the installed device through one on/off switch. Device and switch sit in
 * separate WorldLocal slots, so installing another device leaves the switch as it was.
 */
#include "engine/services/haptics.h"

#include "engine/core/world_local.h"

namespace engine {
namespace {
std::unique_ptr<Haptics>& Installed() {
  static WorldLocal<ServiceSlot<Haptics, NullHaptics>> slot;
  return slot.Get().service;
}
struct Switch {
  bool enabled = true;
};
bool& Enabled() {
  static WorldLocal<Switch> slot;
  return slot.Get().enabled;
}
}  // namespace

const char* ToString(HapticPattern pattern) {
  switch (pattern) {
    case HapticPattern::Selection: return "Selection";
    case HapticPattern::Success: return "Success";
    case HapticPattern::Warning: return "Warning";
    case HapticPattern::Failure: return "Failure";
    case HapticPattern::LightImpact: return "LightImpact";
    case HapticPattern::MediumImpact: return "MediumImpact";
    case HapticPattern::HeavyImpact: return "HeavyImpact";
  }
  return "Unknown";
}

void Haptics::Play(HapticPattern pattern) {
  // The switch is checked here, so devices need no check in Perform. A pattern played while it is
  // off is dropped, not kept for later.
  if (Enabled()) Current().Perform(pattern);
}
bool Haptics::enabled() { return Enabled(); }
void Haptics::SetEnabled(bool enabled) { Enabled() = enabled; }

Haptics& Haptics::Current() { return *Installed(); }
void Haptics::Install(std::unique_ptr<Haptics> haptics) {
  // Null installs the silent device, which keeps the dereference in Current() valid.
  Installed() = haptics ? std::move(haptics) : std::make_unique<NullHaptics>();
}
void Haptics::Reset() {
  Installed() = std::make_unique<NullHaptics>();
  Enabled() = true;
}

}  // namespace engine
