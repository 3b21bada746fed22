#include "engine/backend/sdl/window_screen.h"

namespace engine {

int WindowScreen::width() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(_window, &w, &h);
  return w;
}

int WindowScreen::height() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(_window, &w, &h);
  return h;
}

float WindowScreen::dpi() const {
  float diagonal = 0;
  const int display = SDL_GetWindowDisplayIndex(_window);
  if (display < 0 || SDL_GetDisplayDPI(display, &diagonal, nullptr, nullptr) != 0) return 0.0f;
  // The display's DPI is in points; a high-DPI drawable packs more pixels into each.
  int points = 0, h = 0;
  SDL_GetWindowSize(_window, &points, &h);
  return points > 0 ? diagonal * static_cast<float>(width()) / static_cast<float>(points) : diagonal;
}

Rect WindowScreen::safeArea() const {
  return Rect{0, 0, static_cast<float>(width()), static_cast<float>(height())};
}

}  // namespace engine
