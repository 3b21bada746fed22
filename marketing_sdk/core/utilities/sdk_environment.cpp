/*
 * Holds the process-wide device environment and decides which links may be opened. Current and
 * Install share one holder, made on first use with a desktop environment in it, and both OpenURL
 * versions refuse whatever IsWebURL rejects before doing anything else.
 */
#include "marketing_sdk/core/utilities/sdk_environment.h"

#include "engine/core/access_points.h"
#include "engine/core/log.h"

namespace Orvane::MarketingSDK::Core {
namespace {

std::unique_ptr<SDKEnvironment>& Installed() {
  static std::unique_ptr<SDKEnvironment> environment = [] {
    engine::AccessPoints::Register("SDKEnvironment",
                                   [] { Installed() = std::make_unique<DesktopSDKEnvironment>(); });
    return std::make_unique<DesktopSDKEnvironment>();
  }();
  return environment;
}

}  // namespace

SDKEnvironment& SDKEnvironment::Current() { return *Installed(); }

// Null installs a new desktop environment, so Current() has an object to return. The previous one
// is destroyed here, so don't keep a reference from Current() across this call.
void SDKEnvironment::Install(std::unique_ptr<SDKEnvironment> environment) {
  Installed() = environment ? std::move(environment) : std::make_unique<DesktopSDKEnvironment>();
}

bool IsWebURL(std::string_view url) {
  size_t rest = 0;
  if (url.starts_with("https://")) {
    rest = 8;
  } else if (url.starts_with("http://")) {
    rest = 7;
  } else {
    return false;
  }
  if (url.size() <= rest || url[rest] == '/') return false;
  for (char c : url)
    if (static_cast<unsigned char>(c) <= ' ' || c == 0x7f || c == '"' || c == '\'' || c == '`' || c == '\\')
      return false;
  return true;
}

bool DesktopSDKEnvironment::OpenURL(std::string_view url) {
  if (!IsWebURL(url)) return false;
  engine::Log::Info("Link opener unavailable; not opening {}", url);
  return false;
}

bool FakeSDKEnvironment::OpenURL(std::string_view url) {
  if (!IsWebURL(url)) return false;
  openedURLs.emplace_back(url);
  return true;
}

}  // namespace Orvane::MarketingSDK::Core
