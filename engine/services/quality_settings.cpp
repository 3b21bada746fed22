#include "engine/services/quality_settings.h"

namespace engine {
namespace {
ShadowQuality g_shadows = ShadowQuality::All;
}

const char* ToString(ShadowQuality quality) {
  switch (quality) {
    case ShadowQuality::Disable: return "Disable";
    case ShadowQuality::HardOnly: return "HardOnly";
    case ShadowQuality::All: return "All";
  }
  return "All";
}

ShadowQuality QualitySettings::shadows() { return g_shadows; }
void QualitySettings::SetShadows(ShadowQuality quality) { g_shadows = quality; }
void QualitySettings::Reset() { g_shadows = ShadowQuality::All; }

}  // namespace engine
