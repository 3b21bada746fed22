#pragma once
// What the SDK asks of the device: the running platform, the product name, network
// reachability and the system's link opener. One process-wide environment; tests install a fake.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Orvane::MarketingSDK::Core {

enum class RuntimePlatform { Unknown, LinuxPlayer, WindowsPlayer, OSXPlayer, Android, IPhonePlayer };
enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

class SDKEnvironment {
 public:
  virtual ~SDKEnvironment() = default;
  virtual RuntimePlatform Platform() const = 0;
  virtual std::string ProductName() const = 0;
  virtual NetworkReachability InternetReachability() const = 0;
  // Opens an http or https URL with the system's link opener (never through a shell); any other
  // scheme is refused. True when the opener took the URL.
  virtual bool OpenURL(std::string_view url) = 0;

  static SDKEnvironment& Current();
  static void Install(std::unique_ptr<SDKEnvironment> environment);
};

// True for an absolute http:// or https:// URL with a host and no white space or control
// characters.
bool IsWebURL(std::string_view url);

// The desktop build: Linux, reachable over the local network, links refused (logged).
class DesktopSDKEnvironment : public SDKEnvironment {
 public:
  RuntimePlatform Platform() const override { return RuntimePlatform::LinuxPlayer; }
  std::string ProductName() const override { return "Red Light"; }
  NetworkReachability InternetReachability() const override {
    return NetworkReachability::ReachableViaLocalAreaNetwork;
  }
  bool OpenURL(std::string_view url) override;
};

// A settable environment for tests; records the URLs it was asked to open.
class FakeSDKEnvironment : public SDKEnvironment {
 public:
  RuntimePlatform Platform() const override { return platform; }
  std::string ProductName() const override { return productName; }
  NetworkReachability InternetReachability() const override { return reachability; }
  bool OpenURL(std::string_view url) override;

  RuntimePlatform platform = RuntimePlatform::LinuxPlayer;
  std::string productName = "Test Product";
  NetworkReachability reachability = NetworkReachability::ReachableViaLocalAreaNetwork;
  std::vector<std::string> openedURLs;
};

}  // namespace Orvane::MarketingSDK::Core
