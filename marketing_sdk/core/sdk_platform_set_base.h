#pragma once
// A named set of platform classes a build uses (the full type names per kind). At run time the
// managers read the settings' per-kind fields only; a set serves tools that fill those fields.
#include <string>
#include <vector>

namespace Orvane::MarketingSDK::Core {

class SDKPlatformSetBase {
 public:
  virtual ~SDKPlatformSetBase() = default;
  virtual std::vector<std::string> GetAnalyticsPlatformTypeNames() const = 0;
  virtual std::string GetAdsPlatformTypeName() const = 0;
  virtual std::string GetAppTrackingPlatformTypeName() const = 0;
  virtual std::string GetRemoteConfigPlatformTypeName() const = 0;
  virtual std::string GetGDPRPlatformTypeName() const = 0;
  virtual std::string GetAppGroupPlatformTypeName() const = 0;
};

}  // namespace Orvane::MarketingSDK::Core
