#pragma once
// The headless backend: no window and no drawing; the screen is a fixed portrait one.
#include <memory>

#include "engine/backend/backend.h"

namespace engine {

class FixedScreen;

class NullBackend : public Backend {
 public:
  // The screen the world sees (pixels, DPI).
  explicit NullBackend(int width = 1080, int height = 1920, float dpi = 326.0f);

  void Attach(World& world) override;
  bool PollEvents() override;
  void WaitEvents(double) override {}
  bool IsPaused() const override { return false; }
  double Now() const override;
  void Sleep(double seconds) override;
  void Present() override {}
  bool SaveScreenshot(const std::string& path) override;

  // Makes the next PollEvents report a quit request (tests, signal handlers).
  void RequestQuit() { _quit = true; }

 private:
  int _width, _height;
  float _dpi;
  bool _quit = false;
};

}  // namespace engine
