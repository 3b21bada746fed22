/*
 * Answers the attribution calls without a service: events and conversion values are dropped, and
 * both ways of asking for the tracking status give the same fixed answer.
 */
#pragma once
// An attribution platform that tracks nothing and reports tracking as authorized. It never
// counts as initialized.
#include "marketing_sdk/core/app_tracking/app_tracking_platform_base.h"

namespace Orvane::MarketingSDK::Dummy::AppTracking {

using namespace Core::AppTracking;

class DummyAppTrackingPlatform : public AppTrackingPlatformBase {
 public:
  static constexpr std::string_view FullTypeName =
      "Orvane.MarketingSDK.Dummy.AppTracking.DummyAppTrackingPlatform";

  using AppTrackingPlatformBase::AppTrackingPlatformBase;
  void Initialize(bool) override {}
  void DataSharableChanged(bool) override {}
  void TrackEvent(std::string_view) override {}
  TrackResult TrackRevenueEvent(std::string_view, double, std::string_view, std::string_view,
                                std::string_view) override {
    // The caller gets a value-initialized TrackResult, whatever revenue was passed.
    return {};
  }
  void UpdateConversionValue(int32_t) override {}
  void ShowATTDialogOrGetStatus(std::function<void(ATTStatus)> callback) override {
    // The callback runs before this method returns. Calling an empty std::function would throw,
    // hence the test.
    if (callback) callback(ATTStatus::Authorized);
  }
  ATTStatus GetATTStatus() override { return ATTStatus::Authorized; }
};

}  // namespace Orvane::MarketingSDK::Dummy::AppTracking
