#pragma once
// A desktop-backend window for tests: SDL's offscreen video driver (no display server), no
// vsync, the dummy audio driver (no sound device unless asked for), and the last frame kept for
// reading back. A driver set in the environment (Xvfb's "x11") wins over the offscreen one.
#include <cstdlib>
#include <memory>

#include "engine/backend/sdl/sdl_backend.h"

namespace engine::testing {

inline std::unique_ptr<SdlBackend> OpenOffscreenWindow(bool audio = false) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  SdlBackendOptions options;
  options.vsync = false;
  options.keepLastFrame = true;
  options.audio = audio;
  return SdlBackend::Create(options);
}

}  // namespace engine::testing
