#pragma once
// The fragment stages of the mesh effects' shaders (see engine/ui/ui_shader_library.h).
namespace Orvane::UI::Widgets {

// The shine band of ShinyEffectForUGUI, decoded from the packed uv1 (see shiny_effect_for_ugui.h).
// The band settings come from the flat (uninterpolated) copy, so interpolation never touches
// their bits; the place across the band from the low six bits taken per vertex and then
// interpolated (the packed number itself is too large to interpolate to a sixty-fourth). Location 0 puts
// the band just before the graphic and 1 just past it, so a sweep enters and leaves whole.
inline constexpr const char* kShinyShaderSource = R"(
void main() {
  vec4 base = texture(_MainTex, vUv) * vColor;
  float settings = floor(vUv1Flat.x / 64.0);
  float place = clamp(vUv1Low.x, 0.0, 63.0) / 63.0;
  float softness = mod(settings, 64.0) / 63.0;
  float width = mod(floor(settings / 64.0), 64.0) / 63.0;
  float brightness = floor(settings / 4096.0) / 63.0;
  float location = mod(vUv1Flat.y, 4096.0) / 4095.0;
  float highlight = floor(vUv1Flat.y / 4096.0) / 4095.0;
  float halfWidth = max(width * 0.5, 1e-4);
  float centre = mix(-halfWidth, 1.0 + halfWidth, location);
  float inner = halfWidth * (1.0 - softness);
  float shine = 1.0 - smoothstep(inner, halfWidth + 1e-4, abs(place - centre));
  color = vec4(base.rgb + shine * brightness * mix(base.rgb, vec3(1.0), highlight), base.a);
})";

// The band of GradientColorImage across uv1.x (the place across the image's rectangle). Inside
// the solid share the band is foreColor; from there to its edge it blends linearly to
// backColor, so the mix drawn at a place is the accuracy score a pin there would get.
inline constexpr const char* kGradientColorShaderSource = R"(
uniform vec4 _BackColor = vec4(0.96, 0.65, 0.13, 1.0);
uniform vec4 _ForeColor = vec4(0.56, 0.83, 0.16, 1.0);
uniform vec4 _ForeColorProperties = vec4(0.5, 0.25, 0.0, 0.0);
void main() {
  vec4 base = texture(_MainTex, vUv) * vColor;
  float halfWidth = max(_ForeColorProperties.y * 0.5, 1e-5);
  float solid = clamp(_ForeColorProperties.z, 0.0, 1.0) * halfWidth;
  float d = abs(vUv1.x - _ForeColorProperties.x);
  float band = d <= solid ? 1.0 : clamp((halfWidth - d) / max(halfWidth - solid, 1e-5), 0.0, 1.0);
  color = base * mix(_BackColor, _ForeColor, band);
})";

}  // namespace Orvane::UI::Widgets
