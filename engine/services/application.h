#pragma once
// The running application: platform, product name, pause and resume, the target frame rate.
// The backend installs the desktop one; tests install a FakeApplication.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/event.h"

namespace engine {

enum class RuntimePlatform {
  LinuxPlayer,
  LinuxEditor,
  WindowsPlayer,
  WindowsEditor,
  OSXPlayer,
  OSXEditor,
  Android,
  IPhonePlayer,
  WebGLPlayer
};

const char* ToString(RuntimePlatform platform);

class Application {
 public:
  static constexpr int32_t kDefaultTargetFrameRate = -1;  // the platform's own pace

  virtual ~Application() = default;
  virtual RuntimePlatform platform() const = 0;
  virtual std::string productName() const = 0;
  bool isMobilePlatform() const;

  // Frames per second the backend paces to; -1 (or any value <= 0) leaves the platform default.
  int32_t targetFrameRate() const { return _targetFrameRate; }
  void SetTargetFrameRate(int32_t fps) { _targetFrameRate = fps; }

  bool isPaused() const { return _paused; }
  // The platform paused (true) or resumed (false) the app: the current world's behaviours get
  // OnApplicationPause, then PauseChanged is raised. A repeat of the same state is ignored.
  void NotifyPause(bool paused);
  Event<bool> PauseChanged;

  // The installed application (a desktop one for this build's platform, named after the running
  // executable, unless the app installed its own).
  static Application& Current();
  static void Install(std::unique_ptr<Application> application);
  static void Reset();

 private:
  int32_t _targetFrameRate = kDefaultTargetFrameRate;
  bool _paused = false;
};

// The application this build runs as.
class DesktopApplication : public Application {
 public:
  explicit DesktopApplication(std::string productName) : _productName(std::move(productName)) {}
  RuntimePlatform platform() const override;
  std::string productName() const override { return _productName; }

 private:
  std::string _productName;
};

// An application whose platform and product name are set by hand.
class FakeApplication : public Application {
 public:
  explicit FakeApplication(RuntimePlatform platform = RuntimePlatform::LinuxPlayer,
                           std::string productName = "TestProduct")
      : _platform(platform), _productName(std::move(productName)) {}
  RuntimePlatform platform() const override { return _platform; }
  std::string productName() const override { return _productName; }
  void SetPlatform(RuntimePlatform platform) { _platform = platform; }
  void SetProductName(std::string name) { _productName = std::move(name); }

 private:
  RuntimePlatform _platform;
  std::string _productName;
};

}  // namespace engine
