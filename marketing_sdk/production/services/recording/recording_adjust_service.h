#pragma once
// An Adjust layer for tests: notes every call in the shared log (the app token as "<set>" or
// "<empty>") and keeps the last configuration, so a test can check what was handed over and
// answer through its callbacks whenever it likes (RespondSession, RespondEvent; no response at
// all with a null message).
#include <optional>
#include <string>

#include "marketing_sdk/production/services/adjust_service.h"
#include "marketing_sdk/production/services/recording/service_call_log.h"

namespace Orvane::MarketingSDK::Production::Services {

class RecordingAdjustService : public AdjustService {
 public:
  explicit RecordingAdjustService(ServiceCallLog& log) : _log(log) {}

  void Start(Config config) override;
  void SetEnabled(bool enabled) override;
  bool IsEnabled() const override { return _enabled; }
  void TrackEvent(std::string_view eventToken) override;
  void TrackAdRevenue(const AdRevenue& record) override;
  void DeliverCallbacks() override { ++deliveries; }

  // Runs the configuration's session or event callback; nullopt hands over no response.
  void RespondSession(bool success, const std::optional<std::string>& message);
  void RespondEvent(bool success, const std::optional<std::string>& message, const std::string& token = "");

  std::optional<Config> config;  // the last Start's, token included (this object is a test's)
  int deliveries = 0;            // frames the component asked for callbacks

 private:
  ServiceCallLog& _log;
  bool _enabled = true;
};

}  // namespace Orvane::MarketingSDK::Production::Services
