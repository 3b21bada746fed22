/*
 * Takes the place of a GameAnalytics layer behind the GameAnalyticsService interface, so code
 * under test calls it like any other layer. The log comes in through the constructor, and layers
 * given the same log share one sequence of calls, which lets a test compare the order across
 * services.
 */
#pragma once
// A GameAnalytics layer for tests: notes every call with its arguments in the shared log.
#include "marketing_sdk/production/services/game_analytics_service.h"
#include "marketing_sdk/production/services/recording/service_call_log.h"

namespace Orvane::MarketingSDK::Production::Services {

class RecordingGameAnalyticsService : public GameAnalyticsService {
 public:
  explicit RecordingGameAnalyticsService(ServiceCallLog& log) : _log(log) {}

  void AddComponent(engine::GameObject& host) override;
  void SetEventSubmission(bool enabled) override;
  void Start() override;
  void SendDesignEvent(std::string_view eventId) override;
  void SendProgressionEvent(ProgressionStatus status, std::string_view level1, std::string_view level2,
                            std::string_view level3) override;
  void SendAdEvent(AdAction action, AdType type, std::string_view adSdkName,
                   std::string_view adPlacement) override;
  void SendAdEvent(AdAction action, AdType type, std::string_view adSdkName, std::string_view adPlacement,
                   NoAdReason noAdReason) override;

 private:
  // Held by reference and not owned: the log must outlive this service.
  ServiceCallLog& _log;
};

}  // namespace Orvane::MarketingSDK::Production::Services
