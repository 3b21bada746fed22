#pragma once
// A blurred copy of the picture drawn so far, for UI graphics that show what lies under them
// through frosted glass. Capture reads the bound framebuffer, shrinks it so the blur never
// needs more than kMaxTaps texels a side, and blurs it with a separable Gaussian (one
// horizontal, one vertical pass, each fetch reading two texels through linear filtering). The
// result is a texture with linear filtering, so sampling it at a fragment's place in the picture
// scales it back up smoothly. The radius is in pixels of
// a 960-pixel-high picture (the reference of the game's portrait view), so a backdrop looks the
// same at any window size. Targets are made once per size and reused.
#include "engine/backend/sdl/gl_color_target.h"
#include "engine/backend/sdl/gl_program.h"

namespace engine {

class GlBackdropBlur {
 public:
  static constexpr int kMaxTaps = 4;
  static constexpr float kReferenceHeight = 960.0f;
  static constexpr int kMaxShrink = 8;

  GlBackdropBlur() = default;
  ~GlBackdropBlur();
  GlBackdropBlur(const GlBackdropBlur&) = delete;
  GlBackdropBlur& operator=(const GlBackdropBlur&) = delete;

  // Blurs the bound framebuffer's picture of that pixel size by radius (0 or less: a plain copy)
  // and returns the texture holding it; 0 when the program did not build. The bound
  // framebuffer, viewport, program and blending are as before on return.
  unsigned Capture(int width, int height, float radius);
  // The shrink factor and the taps a side of the last capture.
  int shrink() const { return _shrink; }
  int taps() const { return _taps; }

  // How far a picture of that height is shrunk and how many taps a side the blur takes; the
  // weights of the centre and of each fetch a side (two taps each, read between them) sum to 1.
  struct Fetch {
    float offset = 0.0f;  // shrunk pixels from the centre
    float weight = 0.0f;
  };
  struct Plan {
    int shrink = 1;
    int taps = 0;
    float sigma = 0.0f;  // in shrunk pixels
    float centre = 1.0f;
    int fetchCount = 0;
    Fetch fetches[(kMaxTaps + 1) / 2];
  };
  static Plan PlanFor(int height, float radius);

 private:
  bool Init();
  void Resize(int width, int height);
  void Pass(const GlColorTarget& from, const GlColorTarget& to, float stepX, float stepY, const Plan& plan);

  GlProgram _program;
  unsigned _vao = 0;
  bool _failed = false;
  GlColorTarget _targets[2];
  int _width = 0, _height = 0;  // of the shrunk targets
  int _shrink = 1, _taps = 0;
};

}  // namespace engine
