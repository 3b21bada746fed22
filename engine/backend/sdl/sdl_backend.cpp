#include "engine/backend/sdl/sdl_backend.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cctype>
#include <string_view>

#include "engine/backend/sdl/gl_draw_calls.h"
#include "engine/backend/sdl/sdl_audio_mixer.h"
#include "engine/backend/sdl/sdl_render_system.h"
#include "engine/backend/sdl/ttf_font.h"
#include "engine/backend/sdl/window_screen.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/data/resources.h"
#include "engine/input/input_system.h"
#include "engine/services/application.h"
#include "engine/services/debug_panel.h"
#include "engine/ui/font.h"

namespace engine {
namespace {

// The cache file of a font resource: its name with every character that could leave the folder
// or mean something to a shell replaced (names come from authored texts).
std::filesystem::path GlyphCacheFile(const std::filesystem::path& folder, std::string_view resourceName) {
  if (folder.empty()) return {};
  std::string file = "glyphs-";
  for (char c : resourceName) file += std::isalnum(static_cast<unsigned char>(c)) || c == '-' ? c : '_';
  return folder / (file + ".atlas");
}

}  // namespace

std::unique_ptr<SdlBackend> SdlBackend::Create(const SdlBackendOptions& options) {
  // The engine maps the left mouse button to touch 0 itself; SDL must not double either way.
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    Log::Error("SdlBackend::Create(): SDL video: {}", SDL_GetError());
    return nullptr;
  }
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);

  std::unique_ptr<SdlBackend> backend(new SdlBackend());
  backend->_keepLastFrame = options.keepLastFrame;
  backend->_cacheDirectory = options.cacheDirectory;
  backend->_audioWanted = options.audio;
  backend->_counterFrequency = SDL_GetPerformanceFrequency();
  backend->_window = SDL_CreateWindow(
      options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width, options.height,
      SDL_WINDOW_OPENGL |
          (options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
  if (!backend->_window) {
    Log::Error("SdlBackend::Create(): window: {}", SDL_GetError());
    return nullptr;
  }
  backend->_context = SDL_GL_CreateContext(backend->_window);
  if (!backend->_context) {
    Log::Error("SdlBackend::Create(): OpenGL 3.3 core context: {}", SDL_GetError());
    return nullptr;
  }
  const bool swapInterval = SDL_GL_SetSwapInterval(options.vsync ? 1 : 0) == 0 && options.vsync;
  // Without a display (the offscreen and dummy drivers) a swap never waits, whatever was asked.
  const std::string_view driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  backend->_swapWaits = swapInterval && driver != "offscreen" && driver != "dummy";
  Log::Info("SdlBackend: {} on {} ({})", reinterpret_cast<const char*>(glGetString(GL_VERSION)),
            reinterpret_cast<const char*>(glGetString(GL_RENDERER)), SDL_GetCurrentVideoDriver());
  backend->_renderer = std::make_unique<GlRenderer>();
  if (!backend->_renderer->Init()) return nullptr;
  backend->_overlay = std::make_unique<DebugOverlay>();
  backend->_overlay->Init(backend->_window, backend->_context);
  return backend;
}

SdlBackend::~SdlBackend() {
  Screen::ResetToDefault();
  DebugPanel::VisibilityChanged().Remove(_panelToken);
  Application::Current().PauseChanged.Remove(_pauseToken);
  if (_audio) AudioMixer::Reset();
  if (_installedFont) {
    Font::InstallDefault(nullptr);
    Font::InstallDefault(nullptr, FontStyle::Bold);
  }
  Font::InstallLoader(nullptr);
  if (_frameFence) glDeleteSync(_frameFence);
  _overlay.reset();
  _renderer.reset();
  if (_context) SDL_GL_DeleteContext(_context);
  if (_window) SDL_DestroyWindow(_window);
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void SdlBackend::Attach(World& world) {
  CurrentWorldScope current(world);  // the services below are that world's
  Screen::Install(std::make_unique<WindowScreen>(_window));
  // Texts without a font of their own use the shipped one; without it they keep fixed metrics.
  if (auto font = TtfFont::Open((Resources::Root() / kDefaultFontFile).string(), "DejaVuSans",
                                GlyphCacheFile(_cacheDirectory, kDefaultFontFile))) {
    Font::InstallDefault(std::move(font));
    _installedFont = true;
  }
  Font::InstallLoader([cache = _cacheDirectory](std::string_view name) -> std::shared_ptr<Font> {
    auto file = Resources::Resolve(name);
    if (!file) {
      Log::Error("SdlBackend: font {}", file.error());
      return nullptr;
    }
    return TtfFont::Open(file.value().string(), std::string(name), GlyphCacheFile(cache, name));
  });
  // Through the loader, so a text that names the bold file shares its atlas.
  if (auto bold = Font::Load(kBoldFontFile)) {
    Font::InstallDefault(std::move(bold), FontStyle::Bold);
    _installedFont = true;
  }
  world.AddSystem<SdlRenderSystem>(*this, world);
  _input.Attach(world.GetSystem<InputSystem>(), _window);
  // Opening the panel lifts the game's finger, so a hold does not run on underneath.
  _panelToken = DebugPanel::VisibilityChanged().Add([this](bool visible) {
    if (visible) _input.ReleaseAll();
  });
  if (_audioWanted) {  // each world owns its mixer
    if (auto audio = SdlAudioMixer::Open()) {
      _audio = audio.get();
      AudioMixer::Install(std::move(audio));
      _pauseToken =
          Application::Current().PauseChanged.Add([this](bool paused) { _audio->SetPaused(paused); });
    }
  }
}

bool SdlBackend::PollEvents() {
  SDL_Event event;
  while (SDL_PollEvent(&event)) HandleEvent(event);
  return !_quit;
}

void SdlBackend::WaitEvents(double timeoutSeconds) {
  SDL_Event event;
  if (SDL_WaitEventTimeout(&event, static_cast<int>(timeoutSeconds * 1000.0))) HandleEvent(event);
}

double SdlBackend::Now() const {
  return static_cast<double>(SDL_GetPerformanceCounter()) / static_cast<double>(_counterFrequency);
}

void SdlBackend::Sleep(double seconds) {
  if (seconds > 0) SDL_Delay(static_cast<Uint32>(seconds * 1000.0));
}

int SdlBackend::pixelWidth() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(_window, &w, &h);
  return w;
}

int SdlBackend::pixelHeight() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(_window, &w, &h);
  return h;
}

void SdlBackend::DrawFrame(World& world) {
  _renderer->Draw(world, pixelWidth(), pixelHeight());
  GlDrawCalls::EndFrame();  // the frame's own draw calls, not the panel's
  _overlay->Draw();
}

void SdlBackend::Present() {
  if (_keepLastFrame) CaptureFrame();
  SDL_GL_SwapWindow(_window);
  const double now = Now();
  if (_lastPresent > 0) _overlay->RecordFrame(now - _lastPresent);
  _lastPresent = now;
  if (_frameFence) {
    // A second is far beyond any frame; a driver that never signals must not hang the game.
    constexpr GLuint64 kTimeoutNs = 1'000'000'000;
    glClientWaitSync(_frameFence, GL_SYNC_FLUSH_COMMANDS_BIT, kTimeoutNs);
    glDeleteSync(_frameFence);
  }
  _frameFence = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
}

void SdlBackend::CaptureFrame() {
  const int w = pixelWidth(), h = pixelHeight();
  const size_t row = static_cast<size_t>(w) * 4;
  _lastFrame.width = w;
  _lastFrame.height = h;
  _lastFrame.pixels.resize(row * h);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadBuffer(GL_BACK);
  glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, _lastFrame.pixels.data());
  // GL rows run bottom to top; images run top to bottom.
  for (int y = 0; y < h / 2; ++y) {
    std::swap_ranges(_lastFrame.pixels.begin() + y * row, _lastFrame.pixels.begin() + (y + 1) * row,
                     _lastFrame.pixels.begin() + (h - 1 - y) * row);
  }
}

bool SdlBackend::SaveScreenshot(const std::string& path) {
  if (_lastFrame.pixels.empty()) {
    Log::Error("SdlBackend::SaveScreenshot(): no frame was kept, {} not written", path);
    return false;
  }
  return WritePng(path, _lastFrame);
}

void SdlBackend::HandleEvent(const SDL_Event& event) {
  const bool captured = _overlay->ProcessEvent(event);
  // A release always reaches the game, or a press it saw would stay held under the panel.
  if (!captured || event.type == SDL_MOUSEBUTTONUP) _input.Handle(event);
  if (captured) return;
  switch (event.type) {
    case SDL_QUIT: _quit = true; break;
    case SDL_WINDOWEVENT: HandleWindowEvent(event.window); break;
    case SDL_KEYDOWN:
      if (event.key.repeat) break;
      if (event.key.keysym.sym == SDLK_F1) _overlay->Toggle();
      if (event.key.keysym.sym == SDLK_F2) _renderer->debugLinesVisible = !_renderer->debugLinesVisible;
      break;
    case SDL_FINGERDOWN:
      // A third finger landing is the touch screen's F1.
      if (++_fingersDown == 3) _overlay->Toggle();
      break;
    case SDL_FINGERUP:
      if (_fingersDown > 0) --_fingersDown;
      break;
    default: break;
  }
}

void SdlBackend::HandleWindowEvent(const SDL_WindowEvent& event) {
  switch (event.event) {
    case SDL_WINDOWEVENT_FOCUS_LOST:
      _focused = false;
      _input.ReleaseAll();
      break;
    case SDL_WINDOWEVENT_FOCUS_GAINED: _focused = true; break;
    case SDL_WINDOWEVENT_MINIMIZED:
      _minimised = true;
      _input.ReleaseAll();
      break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED: _minimised = false; break;
    default: break;
  }
}

}  // namespace engine
