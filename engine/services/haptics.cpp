#include "engine/services/haptics.h"

namespace engine {
namespace {
std::unique_ptr<Haptics>& Installed() {
  static std::unique_ptr<Haptics> haptics = std::make_unique<NullHaptics>();
  return haptics;
}
bool g_enabled = true;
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
  if (g_enabled) Current().Perform(pattern);
}
bool Haptics::enabled() { return g_enabled; }
void Haptics::SetEnabled(bool enabled) { g_enabled = enabled; }

Haptics& Haptics::Current() { return *Installed(); }
void Haptics::Install(std::unique_ptr<Haptics> haptics) {
  Installed() = haptics ? std::move(haptics) : std::make_unique<NullHaptics>();
}
void Haptics::Reset() {
  Installed() = std::make_unique<NullHaptics>();
  g_enabled = true;
}

}  // namespace engine
