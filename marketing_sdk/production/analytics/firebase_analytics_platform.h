#pragma once
// The Firebase analytics platform: events with typed parameters (integers, floating-point
// numbers, texts) and user properties, through the shared Firebase start-up, which reports the
// platform initialized once the service's dependency check succeeded.
#include <memory>
#include <vector>

#include "marketing_sdk/production/analytics/named_event_analytics_platform.h"
#include "marketing_sdk/production/services/firebase_service.h"

namespace Orvane::MarketingSDK::Production::Analytics {

class FirebaseAnalyticsPlatform : public NamedEventAnalyticsPlatform {
 public:
  static constexpr std::string_view FullTypeName =
      "Orvane.MarketingSDK.Production.Analytics.FirebaseAnalyticsPlatform";
  static constexpr std::string_view FirebasePlatformID = "Firebase";

  FirebaseAnalyticsPlatform(Core::MarketingSDK& monoHandler, const Core::Settings& settings);

  void Initialize(bool dataSharable) override;
  // Applied only once the start-up finished; until then the start-up applies Initialize's value.
  void DataSharableChanged(bool dataSharable) override;
  void SetUserProperty(std::string_view propertyName, std::string_view value) override;
  void LogGenericEvent(std::string_view key) override;
  void LogGenericEventWithParams(std::string_view key, EventParameters parameters) override;

 private:
  std::shared_ptr<int> _lifetime = std::make_shared<int>(0);  // the start-up's callback needs the platform
  std::vector<Services::FirebaseService::Parameter> _serviceParameters;  // reused
};

}  // namespace Orvane::MarketingSDK::Production::Analytics
