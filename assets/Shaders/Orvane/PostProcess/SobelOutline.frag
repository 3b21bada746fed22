#version 330 core
// Edge outline: the Sobel operator on the picture's luminance, sampled one step of
// 1 / (_ResX, _ResY) apart (lower values give thicker outlines), drawn in _Outline over the
// source by the edge strength times _Outline's alpha.
in vec2 uv;
uniform sampler2D _MainTex;
uniform float _ResX;
uniform float _ResY;
uniform vec4 _Outline;
out vec4 color;

float lum(vec2 p) { return dot(texture(_MainTex, p).rgb, vec3(0.299, 0.587, 0.114)); }

void main() {
  vec2 d = vec2(1.0 / max(_ResX, 1.0), 1.0 / max(_ResY, 1.0));
  float tl = lum(uv + vec2(-d.x, d.y)), t = lum(uv + vec2(0.0, d.y)), tr = lum(uv + d);
  float l = lum(uv - vec2(d.x, 0.0)), r = lum(uv + vec2(d.x, 0.0));
  float bl = lum(uv - d), b = lum(uv - vec2(0.0, d.y)), br = lum(uv + vec2(d.x, -d.y));
  float gx = (tr + 2.0 * r + br) - (tl + 2.0 * l + bl);
  float gy = (tl + 2.0 * t + tr) - (bl + 2.0 * b + br);
  float edge = clamp(length(vec2(gx, gy)), 0.0, 1.0);
  vec3 source = texture(_MainTex, uv).rgb;
  color = vec4(mix(source, _Outline.rgb, edge * _Outline.a), 1.0);
}
