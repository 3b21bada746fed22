#pragma once
// Graphics quality switches the renderer honours.
namespace engine {

enum class ShadowQuality { Disable, HardOnly, All };

const char* ToString(ShadowQuality quality);

class QualitySettings {
 public:
  static ShadowQuality shadows();
  static void SetShadows(ShadowQuality quality);
  // False when shadows are switched off: no shadow map is drawn and no renderer casts one.
  static bool shadowsEnabled() { return shadows() != ShadowQuality::Disable; }
  // Shadows on (All).
  static void Reset();
};

}  // namespace engine
