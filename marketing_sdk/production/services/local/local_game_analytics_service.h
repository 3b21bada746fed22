#pragma once
// The GameAnalytics layer the game uses: checks design event ids against the service's rules
// (a refusal is a Warning and nothing is written) and writes each event it takes to the outbox.
// Nothing is written before Start or while event submission is off.
#include "marketing_sdk/production/services/game_analytics_service.h"

namespace Orvane::MarketingSDK::Production::Services {

class Outbox;

class LocalGameAnalyticsService : public GameAnalyticsService {
 public:
  static constexpr std::string_view ServiceName = "GameAnalytics";

  explicit LocalGameAnalyticsService(Outbox& outbox) : _outbox(outbox) {}

  void AddComponent(engine::GameObject& host) override;
  void SetEventSubmission(bool enabled) override { _submission = enabled; }
  void Start() override { _started = true; }
  void SendDesignEvent(std::string_view eventId) override;
  void SendProgressionEvent(ProgressionStatus status, std::string_view level1, std::string_view level2,
                            std::string_view level3) override;
  void SendAdEvent(AdAction action, AdType type, std::string_view adSdkName,
                   std::string_view adPlacement) override;
  void SendAdEvent(AdAction action, AdType type, std::string_view adSdkName, std::string_view adPlacement,
                   NoAdReason noAdReason) override;

  bool eventSubmission() const { return _submission; }
  bool started() const { return _started; }

 private:
  // True when an event may be written now; a refusal before Start is logged.
  bool Takes(std::string_view kind, std::string_view name) const;
  void WriteAdEvent(AdAction action, AdType type, std::string_view adSdkName, std::string_view adPlacement,
                    const NoAdReason* noAdReason);

  Outbox& _outbox;
  bool _submission = false;
  bool _started = false;
};

}  // namespace Orvane::MarketingSDK::Production::Services
