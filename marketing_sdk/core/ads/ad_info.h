/*
 * Holds what the ad manager passes to its listeners: an AdInfo with each impression and a reason
 * with each failed show.
 */
#pragma once
// The data of one ad impression, and why a show failed.
#include <cstdint>
#include <string>

namespace Orvane::MarketingSDK::Core::Ads {

// The ad manager reports NotReady for a missed opportunity and DisplayFailed for an ad that closed
// without success.
enum class AdFailReason : int32_t { Unknown = 0, NotReady = 1, DisplayFailed = 2, Offline = 3 };

const char* ToString(AdFailReason reason);

class AdInfo {
 public:
  AdInfo() = default;
  AdInfo(std::string adUnitID, std::string networkName, std::string placement, std::string creativeID,
         double revenue)
      : AdUnitID(std::move(adUnitID)),
        NetworkName(std::move(networkName)),
        Placement(std::move(placement)),
        CreativeID(std::move(creativeID)),
        Revenue(revenue) {}

  std::string AdUnitID;
  std::string NetworkName;
  std::string Placement;
  std::string CreativeID;
  double Revenue = 0.0;
};

}  // namespace Orvane::MarketingSDK::Core::Ads
