/*
 * Lets a world run without a window: it installs a fixed-size screen, takes time and sleep from
 * the standard library, and reports a quit once one was requested.
 */
#include "engine/backend/null/null_backend.h"

#include <chrono>
#include <thread>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/services/screen.h"

namespace engine {

NullBackend::NullBackend(int width, int height, float dpi) : _width(width), _height(height), _dpi(dpi) {}

void NullBackend::Attach(World& world) {
  // Keeps this world current while the screen is installed.
  CurrentWorldScope current(world);
  Screen::Install(std::make_unique<FixedScreen>(_width, _height, _dpi));
}

// Nothing clears the flag, so after a request every later poll reports the quit too.
bool NullBackend::PollEvents() { return !_quit; }

double NullBackend::Now() const {
  using namespace std::chrono;
  // The steady clock never goes back, so frame deltas cannot turn negative when the system time is
  // changed.
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

void NullBackend::Sleep(double seconds) {
  if (seconds > 0) std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

bool NullBackend::SaveScreenshot(const std::string& path) {
  Log::Error("NullBackend::SaveScreenshot(): no frame is drawn without a window, {} not written", path);
  return false;
}

}  // namespace engine
