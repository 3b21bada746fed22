#pragma once
// The desktop backend: an SDL2 window with an OpenGL 3.3 core context (Mesa's llvmpipe works
// without a display through SDL's "offscreen" video driver), its events, the frame renderer and
// the debug panel. F1 (or a third finger) shows the debug panel, F2 the world's debug lines. The
// backend must outlive the world it is attached to.
#include <SDL.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/backend/backend.h"
#include "engine/backend/sdl/debug_overlay.h"
#include "engine/backend/sdl/gl_renderer.h"
#include "engine/backend/sdl/png_file.h"
#include "engine/backend/sdl/sdl_input.h"
#include "engine/core/event.h"

// NOLINTNEXTLINE(bugprone-reserved-identifier): GL's own name for it.
struct __GLsync;  // GL's sync object (GLsync), without GL's headers here

namespace engine {

class SdlAudioMixer;

struct SdlBackendOptions {
  int width = 540;  // window size in screen points; the drawable may hold more pixels (DPI)
  int height = 960;
  std::string title;  // the window's caption
  bool vsync = true;
  bool keepLastFrame = false;  // read every frame back so SaveScreenshot has one
  bool audio = true;           // install an SDL audio mixer at Attach
  bool hidden = false;         // never shown (offline rendering)
  // Where files made from the resources are kept between runs (the fonts' glyph atlases); empty:
  // made anew in every run, nothing written.
  std::filesystem::path cacheDirectory;
};

class SdlBackend : public Backend {
 public:
  // The default fonts (normal and bold), under the resources root.
  static constexpr const char* kDefaultFontFile = "Fonts/DejaVuSans.ttf";
  static constexpr const char* kBoldFontFile = "Fonts/DejaVuSans-Bold.ttf";

  // Opens the window and its GL context; null (logged) when the platform cannot.
  static std::unique_ptr<SdlBackend> Create(const SdlBackendOptions& options);
  ~SdlBackend() override;

  void Attach(World& world) override;
  bool PollEvents() override;
  void WaitEvents(double timeoutSeconds) override;
  bool IsPaused() const override { return !_focused || _minimised; }
  double Now() const override;
  void Sleep(double seconds) override;
  void Present() override;
  bool PresentWaitsForDisplay() const override { return _swapWaits; }
  bool SaveScreenshot(const std::string& path) override;

  // The frame kept for screenshots (empty unless keepLastFrame).
  const RgbaImage& lastFrame() const { return _lastFrame; }
  DebugOverlay& debugOverlay() { return *_overlay; }
  GlRenderer& renderer() { return *_renderer; }
  // Drawable size in pixels.
  int pixelWidth() const;
  int pixelHeight() const;

  // Draws the world's frame; the render phase of the frame calls it.
  void DrawFrame(World& world);

 private:
  SdlBackend() = default;
  void HandleEvent(const SDL_Event& event);
  void HandleWindowEvent(const SDL_WindowEvent& event);
  void CaptureFrame();

  SDL_Window* _window = nullptr;
  SDL_GLContext _context = nullptr;
  // Released before the GL context they draw with.
  std::unique_ptr<GlRenderer> _renderer;
  std::unique_ptr<DebugOverlay> _overlay;
  std::filesystem::path _cacheDirectory;
  bool _keepLastFrame = false;
  bool _swapWaits = false;
  double _lastPresent = 0;  // platform time of the last present, for the panel's frame times
  // Marks the end of the previous frame's GL work: the next present waits for it, so the driver
  // never queues more than one frame behind the one being drawn.
  ::__GLsync* _frameFence = nullptr;  // a GLsync
  RgbaImage _lastFrame;
  SdlInput _input;
  bool _audioWanted = true;
  bool _installedFont = false;
  SdlAudioMixer* _audio = nullptr;  // owned by the AudioMixer service while installed
  SubscriptionToken _panelToken = 0, _pauseToken = 0;
  bool _quit = false;
  bool _focused = true;
  bool _minimised = false;
  int _fingersDown = 0;
  uint64_t _counterFrequency = 1;
};

}  // namespace engine
