/*
 * Holds the backdrop's fragment code and registers it under the shared shader name.
 */
#include "video_recording/end_card/backdrop_shader.h"

#include "engine/ui/ui_shader_library.h"

namespace Orvane::Creative::VideoRecording {
namespace {

// With the default tint alpha of 0.45, a pixel keeps 55% of the picture under it.
constexpr const char* kSource = R"(uniform sampler2D _BackdropTex;
uniform vec2 uScreen;
uniform vec4 _Color = vec4(0.0, 0.0, 0.0, 0.45);
void main() {
  vec3 under = texture(_BackdropTex, gl_FragCoord.xy / uScreen).rgb;
  vec4 tint = _Color * vec4(vColor.rgb, 1.0);
  color = vec4(mix(under, tint.rgb, tint.a), vColor.a);
})";

}  // namespace

void RegisterBackdropShader() { engine::UIShaderLibrary::Register(kBackdropShader, kSource); }

}  // namespace Orvane::Creative::VideoRecording
