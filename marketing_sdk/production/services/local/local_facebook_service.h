#pragma once
// The Facebook layer the game uses: initialization succeeds and reports on the main thread a
// frame later; app events are checked against the service's rules (a refusal is a Warning and
// nothing is written) and written to the outbox with their parameters. Activations are the service's own
// automatic app events: nothing is written for them while automatic logging is off. Nothing at all is written
// before initialization.
#include <memory>

#include "marketing_sdk/production/services/facebook_service.h"

namespace Orvane::MarketingSDK::Production::Services {

class Outbox;

class LocalFacebookService : public FacebookService {
 public:
  static constexpr std::string_view ServiceName = "Facebook";

  explicit LocalFacebookService(Outbox& outbox) : _outbox(outbox) {}

  void Initialize(std::function<void()> onDone) override;
  bool IsInitialized() const override { return _initialized; }
  void ActivateApp() override;
  void LogAppEvent(std::string_view name, std::optional<float> valueToSum,
                   std::span<const Parameter> parameters) override;
  void SetAutomaticLogging(bool enabled) override { _automaticLogging = enabled; }
  void SetAdvertiserIdCollection(bool enabled) override { _advertiserIdCollection = enabled; }

  bool automaticLogging() const { return _automaticLogging; }
  bool advertiserIdCollection() const { return _advertiserIdCollection; }

 private:
  Outbox& _outbox;
  std::shared_ptr<int> _lifetime = std::make_shared<int>(0);  // a pending callback needs the service alive
  bool _initialized = false;
  bool _automaticLogging = false;
  bool _advertiserIdCollection = false;
};

}  // namespace Orvane::MarketingSDK::Production::Services
