#pragma once
// The Facebook analytics platform: app events with a name -> value map of parameters, app
// activations at start and on every resume, and the data-sharing consent as the service's
// automatic-logging and advertiser-id switches. It starts its service only when the
// configuration holds an app id (which is not handed over).
#include <memory>
#include <vector>

#include "marketing_sdk/production/analytics/named_event_analytics_platform.h"
#include "marketing_sdk/production/services/facebook_service.h"

namespace Orvane::MarketingSDK::Production::Analytics {

class FacebookAnalyticsPlatform : public NamedEventAnalyticsPlatform {
 public:
  static constexpr std::string_view FullTypeName =
      "Orvane.MarketingSDK.Production.Analytics.FacebookAnalyticsPlatform";
  static constexpr std::string_view FacebookPlatformID = "Facebook";

  FacebookAnalyticsPlatform(Core::MarketingSDK& monoHandler, const Core::Settings& settings);

  void Initialize(bool dataSharable) override;
  void DataSharableChanged(bool dataSharable) override;
  void OnApplicationPause(bool paused) override;
  void SetUserProperty(std::string_view, std::string_view) override {}
  void LogGenericEvent(std::string_view key) override;
  // A name given twice keeps its last value (the map holds each name once).
  void LogGenericEventWithParams(std::string_view key, EventParameters parameters) override;

  bool dataSharable() const { return _dataSharable; }

 private:
  void InitCallback();
  void ApplySwitches();

  bool _dataSharable = false;
  std::shared_ptr<int> _lifetime = std::make_shared<int>(0);  // the service's callback needs the platform
  std::vector<Services::FacebookService::Parameter> _map;     // reused
};

}  // namespace Orvane::MarketingSDK::Production::Analytics
