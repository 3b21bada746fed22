/*
 * Keeps the installed application in a WorldLocal slot and passes pause changes on to the current
 * world and to listeners. The slot starts with a desktop application, and both Reset and
 * installing null put one back, so Current() has an object to return.
 */
#include "engine/services/application.h"

#include <filesystem>
#include <system_error>

#include "engine/core/world.h"
#include "engine/core/world_local.h"

namespace engine {
namespace {
// Until the app names its product, the executable's file name stands for it.
std::unique_ptr<Application> Fallback() {
  std::error_code ec;
  // The error_code overload reports failure without throwing. A link to /opt/game/Runner gives the
  // name "Runner"; where the link cannot be read, the name is empty.
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  return std::make_unique<DesktopApplication>(ec ? std::string() : exe.filename().string());
}
struct Installed_ {
  std::unique_ptr<Application> application = Fallback();
};
std::unique_ptr<Application>& Installed() {
  static WorldLocal<Installed_> slot;
  return slot.Get().application;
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
  // Stored before anyone is told, so a handler that asks isPaused() sees the new state. Without a
  // current world, only the event is raised.
  _paused = paused;
  if (World* world = World::Current()) world->SetApplicationPaused(paused);
  PauseChanged.Invoke(paused);
}

Application& Application::Current() { return *Installed(); }
void Application::Install(std::unique_ptr<Application> application) {
  // Replacing the application destroys the previous one along with its PauseChanged listeners, so
  // do not hold a reference from Current() across this call.
  Installed() = application ? std::move(application) : Fallback();
}
void Application::Reset() { Installed() = Fallback(); }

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
