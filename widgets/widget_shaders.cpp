#include "widgets/widget_shaders.h"

#include "engine/ui/ui_shader_library.h"
#include "widgets/effects/effect_shaders.h"
#include "widgets/effects/gradient_color_image.h"
#include "widgets/effects/shiny_effect_for_ugui.h"
#include "widgets/progress/unlock_progress_shader.h"

namespace Orvane::UI::Widgets {
namespace {

struct WidgetShader {
  const char* name;
  const char* source;
};

// Every shader of the library: a new one is one line here (its source beside its widget).
constexpr WidgetShader kShaders[] = {
    {kUnlockProgressShader, kUnlockProgressShaderSource},
    {ShinyEffectForUGUI::shaderName, kShinyShaderSource},
    {GradientColorImage::kShader, kGradientColorShaderSource},
};

}  // namespace

void RegisterWidgetShaders() {
  for (const WidgetShader& shader : kShaders) engine::UIShaderLibrary::Register(shader.name, shader.source);
}

}  // namespace Orvane::UI::Widgets
