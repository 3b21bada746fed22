#pragma once
// The engine's screen, read live from an SDL window: drawable pixels, the display's DPI and the
// whole drawable as the safe area (desktop windows have no notch).
#include <SDL.h>

#include "engine/services/screen.h"

namespace engine {

class WindowScreen : public Screen {
 public:
  explicit WindowScreen(SDL_Window* window) : _window(window) {}
  int width() const override;
  int height() const override;
  float dpi() const override;
  Rect safeArea() const override;

 private:
  SDL_Window* _window;
};

}  // namespace engine
