#include "engine/services/screen.h"

namespace engine {
namespace {
std::unique_ptr<Screen>& Installed() {
  static std::unique_ptr<Screen> screen = std::make_unique<FixedScreen>();
  return screen;
}
}  // namespace

Screen& Screen::Current() { return *Installed(); }
void Screen::Install(std::unique_ptr<Screen> screen) {
  Installed() = screen ? std::move(screen) : std::make_unique<FixedScreen>();
}
void Screen::ResetToDefault() { Installed() = std::make_unique<FixedScreen>(); }

}  // namespace engine
