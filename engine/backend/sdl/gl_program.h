#pragma once
// A linked OpenGL shader program; compile and link errors are logged with the shader's name.
// A program can also be deferred: its sources are kept and it is built at its first use, so the
// programs of passes the first frames do not draw (llvmpipe compiles each in milliseconds) do not
// hold up the first frame.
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
  // Keeps the sources (which must outlive the program: string literals) for Ready().
  void Defer(std::string_view name, const char* vertexSource, const char* fragmentSource);
  // Builds a deferred program once (a failure is logged once); true when the program is usable.
  bool Ready();
  unsigned id() const { return _id; }
  // The uniform's location, -1 when the program has none of that name.
  int Uniform(const char* name) const;

 private:
  unsigned _id = 0;
  std::string_view _name;
  const char* _vertex = nullptr;  // deferred sources; null once built or tried
  const char* _fragment = nullptr;
};

}  // namespace engine
