#pragma once
// A Facebook layer for tests: notes every call in the shared log. Initialization ends when the
// test calls FinishInitialize (so the callback can arrive late), successfully unless initFails
// is set; initialized can also be set up front, as an SDK started by someone else.
#include <functional>
#include <vector>

#include "marketing_sdk/production/services/facebook_service.h"
#include "marketing_sdk/production/services/recording/service_call_log.h"

namespace Orvane::MarketingSDK::Production::Services {

class RecordingFacebookService : public FacebookService {
 public:
  explicit RecordingFacebookService(ServiceCallLog& log) : _log(log) {}

  void Initialize(std::function<void()> onDone) override;
  bool IsInitialized() const override { return initialized; }
  void ActivateApp() override;
  void LogAppEvent(std::string_view name, std::optional<float> valueToSum,
                   std::span<const Parameter> parameters) override;
  void SetAutomaticLogging(bool enabled) override;
  void SetAdvertiserIdCollection(bool enabled) override;

  // Ends every initialization asked so far: initialized unless initFails, then the callbacks.
  void FinishInitialize();

  bool initialized = false;
  bool initFails = false;

 private:
  ServiceCallLog& _log;
  std::vector<std::function<void()>> _pending;
};

}  // namespace Orvane::MarketingSDK::Production::Services
