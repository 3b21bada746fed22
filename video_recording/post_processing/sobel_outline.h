#pragma once
// The edge-outline effect: Sobel edges of the picture drawn in outlineColor, sampled at
// sobelResolution x the screen size (lower values give thicker outlines). Runs before the stack's
// built-in effects; off while its colour is fully transparent.
#include "engine/scene/post_process_effect.h"

namespace Orvane::Creative::VideoRecording {

class SobelOutline : public engine::PostProcessEffectSettings {
 public:
  static constexpr const char* kMenuName = "Orvane/SobelOutline";

  // "Resolution for outline, lower values will create thicker outlines."
  engine::PostProcessParameter<float> sobelResolution{0.6f};
  // "Color for outlines at sobel effect."
  engine::PostProcessParameter<engine::Color> outlineColor{engine::Color(0.0f, 0.0f, 0.0f, 1.0f)};

  bool IsEnabledAndSupported() const override;
  bool IsCustom() const override { return true; }
  void Render(engine::PostProcessRenderContext& context) const override;
};

class SobelOutlineRenderer {
 public:
  static constexpr const char* kShader = "Orvane/PostProcess/SobelOutline";
  static constexpr const char* kResX = "_ResX";
  static constexpr const char* kResY = "_ResY";
  static constexpr const char* kOutline = "_Outline";

  static void Render(const SobelOutline& settings, engine::PostProcessRenderContext& context);
};

}  // namespace Orvane::Creative::VideoRecording
