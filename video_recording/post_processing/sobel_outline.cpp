/*
 * Hands the outline settings to the shader and draws its result over the full screen; the settings
 * object passes itself to a renderer that keeps no state.
 */
#include "video_recording/post_processing/sobel_outline.h"

namespace Orvane::Creative::VideoRecording {

bool SobelOutline::IsEnabledAndSupported() const { return enabled.value && outlineColor.value.a > 0.0f; }

void SobelOutline::Render(engine::PostProcessRenderContext& context) const {
  SobelOutlineRenderer::Render(*this, context);
}

void SobelOutlineRenderer::Render(const SobelOutline& settings, engine::PostProcessRenderContext& context) {
  engine::PropertySheet& sheet = context.GetPropertySheet(kShader);
  // With 0.6 on a 1920 x 1080 screen the shader gets 1152 and 648, so the sampling follows the
  // screen size.
  sheet.SetFloat(kResX, settings.sobelResolution.value * static_cast<float>(context.screenWidth()));
  sheet.SetFloat(kResY, settings.sobelResolution.value * static_cast<float>(context.screenHeight()));
  sheet.SetColor(kOutline, settings.outlineColor.value);
  context.BlitFullscreenTriangle(sheet, 0, false);
}

}  // namespace Orvane::Creative::VideoRecording
