/*
 * Keeps the shadow quality in one WorldLocal slot; the getter, the setter and the reset share it
 * through the reference that Shadows() returns.
 */
#include "engine/services/quality_settings.h"

#include "engine/core/world_local.h"

namespace engine {
namespace {
struct Quality {
  ShadowQuality shadows = ShadowQuality::All;
};
ShadowQuality& Shadows() {
  static WorldLocal<Quality> slot;
  return slot.Get().shadows;
}
}  // namespace

const char* ToString(ShadowQuality quality) {
  switch (quality) {
    case ShadowQuality::Disable: return "Disable";
    case ShadowQuality::HardOnly: return "HardOnly";
    case ShadowQuality::All: return "All";
  }
  // Reached only by a value outside the enumerators, which then reads as the default.
  return "All";
}

ShadowQuality QualitySettings::shadows() { return Shadows(); }
void QualitySettings::SetShadows(ShadowQuality quality) { Shadows() = quality; }
void QualitySettings::Reset() { Shadows() = ShadowQuality::All; }

}  // namespace engine
