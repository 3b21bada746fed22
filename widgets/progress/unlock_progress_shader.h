#pragma once
// The unlock shader: the picture in full colour up to "_Progress" (0..1, from the bottom of the
// sprite's own region "_SpriteRect" upwards) and in a cold, dim grey above it, with a bright seam
// on the line between while the progress is under way. "_LockedTint" colours the locked part.
namespace Orvane::UI::Widgets {

inline constexpr const char* kUnlockProgressShader = "Orvane/UI/UnlockProgress";

inline constexpr const char* kUnlockProgressShaderSource = R"(
uniform float _Progress = 1.0;
uniform vec4 _SpriteRect = vec4(0.0, 0.0, 1.0, 1.0);
uniform vec4 _LockedTint = vec4(0.32, 0.36, 0.46, 1.0);
void main() {
  vec4 picture = texture(_MainTex, vUv) * vColor;
  float span = max(_SpriteRect.w - _SpriteRect.y, 1e-6);
  float h = (vUv.y - _SpriteRect.y) / span;
  float grey = dot(picture.rgb, vec3(0.299, 0.587, 0.114));
  vec3 locked = mix(vec3(grey), _LockedTint.rgb, 0.55) * 0.75;
  float revealed = 1.0 - step(_Progress, h);
  float seam = (1.0 - smoothstep(0.0, 0.02, abs(h - _Progress))) * step(0.001, _Progress) * step(_Progress, 0.999);
  color = vec4(mix(locked, picture.rgb, revealed) + seam * 0.55, picture.a);
})";

}  // namespace Orvane::UI::Widgets
