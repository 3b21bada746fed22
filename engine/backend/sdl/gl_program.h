#pragma once
// A linked OpenGL shader program; compile and link errors are logged with the shader's name.
#include <string_view>

namespace engine {

class GlProgram {
 public:
  GlProgram() = default;
  ~GlProgram();
  GlProgram(const GlProgram&) = delete;
  GlProgram& operator=(const GlProgram&) = delete;

  // A vertex stage drawing one triangle over the whole viewport from the vertex id (no buffers:
  // draw 3 vertices with any vertex array bound); fragments get "uv" in [0, 1].
  static const char* const kFullscreenVertex;

  // Builds from GLSL 330 core sources; false when either stage or the link fails.
  bool Build(std::string_view name, const char* vertexSource, const char* fragmentSource);
  unsigned id() const { return _id; }
  // The uniform's location, -1 when the program has none of that name.
  int Uniform(const char* name) const;

 private:
  unsigned _id = 0;
};

}  // namespace engine
