#pragma once
// The screen the game draws on: size in pixels, DPI and the safe area (pixels, y up). The
// desktop backend installs one that follows the window; headless runs and tests use a fixed one.
#include <memory>

#include "engine/math/rect.h"

namespace engine {

class Screen {
 public:
  virtual ~Screen() = default;
  virtual int width() const = 0;
  virtual int height() const = 0;
  // Dots per inch; 0 when the platform does not know.
  virtual float dpi() const = 0;
  virtual Rect safeArea() const = 0;

  // The installed screen (a 1080 x 1920 portrait screen at 326 DPI unless one was installed).
  static Screen& Current();
  static void Install(std::unique_ptr<Screen> screen);
  static void ResetToDefault();
};

// A screen whose values are set by hand (headless runs, tests, the desktop window's mirror).
class FixedScreen : public Screen {
 public:
  FixedScreen(int width = 1080, int height = 1920, float dpi = 326.0f)
      : _width(width), _height(height), _dpi(dpi) {}
  int width() const override { return _width; }
  int height() const override { return _height; }
  float dpi() const override { return _dpi; }
  Rect safeArea() const override {
    return _hasSafeArea ? _safeArea : Rect{0, 0, static_cast<float>(_width), static_cast<float>(_height)};
  }
  void SetSize(int width, int height) {
    _width = width;
    _height = height;
  }
  void SetDpi(float dpi) { _dpi = dpi; }
  void SetSafeArea(Rect area) {
    _safeArea = area;
    _hasSafeArea = true;
  }

 private:
  int _width, _height;
  float _dpi;
  Rect _safeArea{};
  bool _hasSafeArea = false;
};

}  // namespace engine
