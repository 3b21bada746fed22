#pragma once
// Contract of an attribution platform: event tokens, ad revenue, the conversion value (0 to 63)
// and the tracking-permission status. The app token is a secret of the build: never log it.
#include <functional>
#include <string_view>

#include "marketing_sdk/core/app_tracking/att_status.h"
#include "marketing_sdk/core/settings.h"

namespace Orvane::MarketingSDK::Core {
class MarketingSDK;
}

namespace Orvane::MarketingSDK::Core::AppTracking {

// What became of a tracking call: taken (no error), or refused with a fixed text saying why.
struct TrackResult {
  std::string_view error;
  bool ok() const { return error.empty(); }
};

class AppTrackingPlatformBase {
 public:
  AppTrackingPlatformBase(MarketingSDK& monoHandler, const Core::Settings& settings)
      : _monoHandler(monoHandler), _settings(settings) {}
  virtual ~AppTrackingPlatformBase() = default;
  AppTrackingPlatformBase(const AppTrackingPlatformBase&) = delete;
  AppTrackingPlatformBase& operator=(const AppTrackingPlatformBase&) = delete;

  bool IsInitialized() const { return _isInitialized; }

  virtual void Initialize(bool dataSharable) = 0;
  virtual void DataSharableChanged(bool dataSharable) = 0;
  virtual void TrackEvent(std::string_view eventKey) = 0;
  // A refusal comes back as an error result (nothing is thrown) and the record is not sent.
  virtual TrackResult TrackRevenueEvent(std::string_view platformID, double revenue,
                                        std::string_view networkName, std::string_view adUnitId,
                                        std::string_view placement) = 0;
  virtual void UpdateConversionValue(int32_t conversionValue) = 0;
  virtual void ShowATTDialogOrGetStatus(std::function<void(ATTStatus)> callback) = 0;
  virtual ATTStatus GetATTStatus() = 0;

 protected:
  MarketingSDK& MonoHandler() const { return _monoHandler; }
  const Core::Settings& Settings() const { return _settings; }
  void SetIsInitialized(bool initialized) { _isInitialized = initialized; }

 private:
  MarketingSDK& _monoHandler;
  const Core::Settings& _settings;
  bool _isInitialized = false;
};

}  // namespace Orvane::MarketingSDK::Core::AppTracking
