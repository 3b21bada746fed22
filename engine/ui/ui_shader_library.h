#pragma once
// The shaders a UI graphic's material can name. A material whose shader name is registered here
// is drawn by the desktop backend with that shader; any other material draws with the default UI
// shader. Headless backends draw nothing and ignore the library.
//
// A shader is the body of a GLSL 330 core fragment stage. The renderer puts in front of it:
//   in vec2 vUv;          the vertex's texture coordinates (uv0)
//   in vec2 vUv1;         the vertex's first extra channel (uv1.xy), for mesh effects
//   flat in vec2 vUv1Flat; the same channel uninterpolated (the triangle's last vertex), for
//                         values packed into its bits
//   in vec2 vUv1Low;      uv1.xy modulo 64 taken per vertex, then interpolated: the low six
//                         bits of a packed whole number, exact (interpolating the packed number
//                         itself loses them once it is large)
//   in vec4 vColor;       the vertex colour times the graphic's tint and inherited alpha
//   uniform sampler2D _MainTex;  the graphic's texture (white without one)
//   out vec4 color;
// Every other uniform whose name starts with '_' is a material property of the same name:
// float <- GetFloat; vec2, vec3, vec4 <- GetVector, else GetColor; sampler2D <- GetTexture. A
// property the material does not hold takes the uniform's initialiser in the source (GLSL
// default 0 without one), so one shader serves many materials. Except one: a shader declaring
//   uniform sampler2D _BackdropTex;
// reads the picture drawn under it so far, blurred by the material's float "_Radius" (pixels of a
// 960-pixel-high picture; 0 or less: sharp), at gl_FragCoord.xy / uScreen (declare
// "uniform vec2 uScreen;", the pass's size in pixels). Each such graphic costs a blur.
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

class UIShaderLibrary {
 public:
  // Adds or replaces the shader of that name.
  static void Register(std::string name, std::string fragmentBody);
  // The fragment body of the named shader, or null.
  static const std::string* Find(std::string_view name);
  // Changes with every Register, so renderers rebuild what they compiled.
  static uint32_t version();
  // Forgets every shader (tests).
  static void Clear();
};

}  // namespace engine
