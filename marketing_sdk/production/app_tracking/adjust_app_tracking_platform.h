#pragma once
// The Adjust attribution platform: starts the service with the app token and environment of the
// settings (the token is a secret: handed to the service, never logged), switches tracking with
// the data-sharing consent, sends event tokens and ad-revenue records, and logs the service's
// session and event callbacks. A revenue record from an ad platform it does not know is refused
// with an error result.
#include <string>

#include "marketing_sdk/core/app_tracking/app_tracking_platform_base.h"
#include "marketing_sdk/production/services/adjust_service.h"

namespace Orvane::MarketingSDK::Production::AppTracking {

using Core::AppTracking::ATTStatus;
using Core::AppTracking::TrackResult;

class AdjustAppTrackingPlatform : public Core::AppTracking::AppTrackingPlatformBase {
 public:
  static constexpr std::string_view FullTypeName =
      "Orvane.MarketingSDK.Production.AppTracking.AdjustAppTrackingPlatform";
  static constexpr std::string_view AdjustObjectName = "Adjust";
  static constexpr std::string_view UndefinedAdPlatformID = "Undefined Ad Platform ID.";
  static constexpr std::string_view RevenueCurrency = "USD";

  AdjustAppTrackingPlatform(Core::MarketingSDK& monoHandler, const Core::Settings& settings);

  void Initialize(bool dataSharable) override;
  void DataSharableChanged(bool dataSharable) override;
  void TrackEvent(std::string_view eventKey) override;
  TrackResult TrackRevenueEvent(std::string_view platformID, double revenue, std::string_view networkName,
                                std::string_view adUnitId, std::string_view placement) override;
  void UpdateConversionValue(int32_t) override {}
  void ShowATTDialogOrGetStatus(std::function<void(ATTStatus)> callback) override;
  ATTStatus GetATTStatus() override { return ATTStatus::NotAvailable; }

  // The service's ad-revenue source for an ad platform id; empty when there is none.
  static std::string_view AdRevenueSourceOf(std::string_view platformID);
  // The service's callbacks' log lines; null means the service handed over no response.
  static std::string SessionFailureText(const std::string* message);
  static std::string SessionSuccessText(const std::string* message);
  static std::string EventFailureText(const std::string* message);
  static std::string EventSuccessText(const std::string* message);

  Services::AdjustService::Environment AdjustEnvironment;

 private:
  void EnsureServiceObject();

  std::string AdjustAppToken;  // a secret: handed to the service, never logged or shown
};

}  // namespace Orvane::MarketingSDK::Production::AppTracking
