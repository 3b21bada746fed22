#include "engine/services/application.h"

#include "engine/core/world.h"

namespace engine {
namespace {
std::unique_ptr<Application>& Installed() {
  static std::unique_ptr<Application> application = std::make_unique<DesktopApplication>();
  return application;
}
}  // namespace

const char* ToString(RuntimePlatform platform) {
  switch (platform) {
    case RuntimePlatform::LinuxPlayer: return "LinuxPlayer";
    case RuntimePlatform::LinuxEditor: return "LinuxEditor";
    case RuntimePlatform::WindowsPlayer: return "WindowsPlayer";
    case RuntimePlatform::WindowsEditor: return "WindowsEditor";
    case RuntimePlatform::OSXPlayer: return "OSXPlayer";
    case RuntimePlatform::OSXEditor: return "OSXEditor";
    case RuntimePlatform::Android: return "Android";
    case RuntimePlatform::IPhonePlayer: return "IPhonePlayer";
    case RuntimePlatform::WebGLPlayer: return "WebGLPlayer";
  }
  return "Unknown";
}

bool Application::isMobilePlatform() const {
  const RuntimePlatform p = platform();
  return p == RuntimePlatform::Android || p == RuntimePlatform::IPhonePlayer;
}

void Application::NotifyPause(bool paused) {
  if (paused == _paused) return;
  _paused = paused;
  if (World* world = World::Current()) world->SetApplicationPaused(paused);
  PauseChanged.Invoke(paused);
}

Application& Application::Current() { return *Installed(); }
void Application::Install(std::unique_ptr<Application> application) {
  Installed() = application ? std::move(application) : std::make_unique<DesktopApplication>();
}
void Application::Reset() { Installed() = std::make_unique<DesktopApplication>(); }

RuntimePlatform DesktopApplication::platform() const {
#if defined(__APPLE__)
  return RuntimePlatform::OSXPlayer;
#elif defined(_WIN32)
  return RuntimePlatform::WindowsPlayer;
#else
  return RuntimePlatform::LinuxPlayer;
#endif
}

}  // namespace engine
