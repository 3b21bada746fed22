#pragma once
// A Firebase layer for tests: notes every call in the shared log. The dependency check answers
// dependencyResult when the test calls FinishDependencyCheck (so it can arrive as late as the test
// likes); a typed parameter shows as name=int:3, name=double:0.5 or name=text:hard.
#include <vector>

#include "marketing_sdk/production/services/firebase_service.h"
#include "marketing_sdk/production/services/recording/service_call_log.h"

namespace Orvane::MarketingSDK::Production::Services {

class RecordingFirebaseService : public FirebaseService {
 public:
  explicit RecordingFirebaseService(ServiceCallLog& log) : _log(log) {}

  void CheckAndFixDependencies(DependencyCallback onResult) override;
  void SetAnalyticsCollectionEnabled(bool enabled) override;
  void LogEvent(std::string_view name, std::span<const Parameter> parameters) override;
  void SetUserProperty(std::string_view name, std::string_view value) override;

  // Answers every check asked so far with dependencyResult, in the order they were asked.
  void FinishDependencyCheck();
  size_t pendingChecks() const { return _pending.size(); }

  DependencyStatus dependencyResult = DependencyStatus::Available;

 private:
  ServiceCallLog& _log;
  std::vector<DependencyCallback> _pending;
};

}  // namespace Orvane::MarketingSDK::Production::Services
