#pragma once
// The Adjust layer the game uses. Start takes the configuration (the app token is checked for
// presence and not kept); the session is written to the outbox at the first frame the service
// runs enabled, or before its first event. Events and ad-revenue records are checked against the service's
// rules (a refusal is a Warning and, for events, a failure callback) and written to the outbox; nothing is
// written before Start or while the service is disabled. Callbacks wait for the component's next frame.
#include <string>
#include <vector>

#include "marketing_sdk/production/services/adjust_service.h"

namespace Orvane::MarketingSDK::Production::Services {

class Outbox;

class LocalAdjustService : public AdjustService {
 public:
  static constexpr std::string_view ServiceName = "Adjust";
  static constexpr std::string_view SessionTracked = "session recorded in the outbox";
  static constexpr std::string_view EventTracked = "event recorded in the outbox";
  static constexpr std::string_view Disabled = "tracking is disabled";

  explicit LocalAdjustService(Outbox& outbox) : _outbox(outbox) {}

  void Start(Config config) override;
  void SetEnabled(bool enabled) override { _enabled = enabled; }
  bool IsEnabled() const override { return _enabled; }
  void TrackEvent(std::string_view eventToken) override;
  void TrackAdRevenue(const AdRevenue& record) override;
  void DeliverCallbacks() override;

  bool started() const { return _started; }

 private:
  struct PendingEvent {
    bool success = false;
    std::string message;
    std::string token;
  };
  void QueueEvent(bool success, std::string_view message, std::string_view token);
  // The session goes first: at the first frame the service runs enabled, or with its first event.
  void TrackSession();

  Outbox& _outbox;
  Config _config;  // the callbacks and switches; the app token is not kept
  std::vector<PendingEvent> _pending;
  std::vector<PendingEvent> _delivering;
  bool _started = false;
  bool _enabled = true;
  bool _sessionTracked = false;
  bool _sessionCallbackDue = false;
};

}  // namespace Orvane::MarketingSDK::Production::Services
