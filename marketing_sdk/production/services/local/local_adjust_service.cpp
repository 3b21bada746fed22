/*
 * Records Adjust sessions, events and ad revenue in the outbox and answers through callbacks
 * later. Tracking calls write their rows at once but only queue the event answers, which
 * DeliverCallbacks hands out from the frame step. Start has to succeed before anything is tracked,
 * and the session row precedes the first event or revenue row.
 */
#include "marketing_sdk/production/services/local/local_adjust_service.h"

#include "engine/core/log.h"
#include "marketing_sdk/production/services/outbox.h"
#include "marketing_sdk/production/services/service_rules.h"

namespace Orvane::MarketingSDK::Production::Services {

void LocalAdjustService::Start(Config config) {
  if (_started) {
    engine::Log::Warning("Adjust: start refused: the service is already started");
    return;
  }
  // A refused start leaves _started false, so a later call with a token can still succeed.
  if (config.appToken.empty()) {
    engine::Log::Warning("Adjust: start refused: the app token is empty");
    return;
  }
  config.appToken.clear();  // a secret: checked, never kept
  _config = std::move(config);
  _started = true;
}

void LocalAdjustService::QueueEvent(bool success, std::string_view message, std::string_view token) {
  // The strings are copied because the caller's views may be gone by the time the answer is
  // delivered.
  _pending.push_back({success, std::string(message), std::string(token)});
}

void LocalAdjustService::TrackEvent(std::string_view eventToken) {
  if (!_started) {
    engine::Log::Warning("Adjust: event refused: the service is not started");
    return;
  }
  // A disabled service still answers, through the failure callback, but writes no session or event
  // row.
  if (!_enabled) return QueueEvent(false, Disabled, eventToken);
  // This runs before the token check, so even a refused first event opens the session.
  TrackSession();
  if (auto refusal = ServiceRules::CheckAdjustEventToken(eventToken)) {
    engine::Log::Warning("Adjust: event refused: {}", *refusal);
    return QueueEvent(false, *refusal, eventToken);
  }
  _outbox.Add(ServiceName, "event", eventToken);
  QueueEvent(true, EventTracked, eventToken);
}

void LocalAdjustService::TrackAdRevenue(const AdRevenue& record) {
  if (!_started) {
    engine::Log::Warning("Adjust: ad revenue refused: the service is not started");
    return;
  }
  if (!_enabled) return;
  TrackSession();
  if (auto refusal = ServiceRules::CheckAdjustRevenue(record.revenue, record.currency)) {
    engine::Log::Warning("Adjust: ad revenue from '{}' refused: {}", record.source, *refusal);
    return;
  }
  _outbox.Add(ServiceName, "ad revenue", record.source)
      .Number("revenue", record.revenue)
      .Text("currency", record.currency)
      .Text("network", record.network)
      .Text("adUnit", record.adUnit)
      .Text("placement", record.placement);
}

void LocalAdjustService::TrackSession() {
  // The flag is not reset here, so disabling and enabling the service again does not write a
  // second session.
  if (_sessionTracked) return;
  _sessionTracked = true;
  _sessionCallbackDue = true;
  _outbox.Add(ServiceName, "session", "session").Text("environment", ToString(_config.environment));
}

void LocalAdjustService::DeliverCallbacks() {
  if (_started && _enabled) TrackSession();
  if (_sessionCallbackDue) {
    // Cleared before the call so that the session is reported once, even if the callback leads
    // back here. An event tracked inside that callback joins _pending before the swap below and is
    // answered in this same pass.
    _sessionCallbackDue = false;
    const SessionResponse response{std::string(SessionTracked)};
    if (_config.onSessionSuccess) _config.onSessionSuccess(&response);
  }
  if (_pending.empty()) return;
  // A callback may track again: what it queues waits for the next frame.
  _delivering.swap(_pending);
  for (const PendingEvent& e : _delivering) {
    const EventResponse response{e.message, e.token};
    const EventCallback& callback = e.success ? _config.onEventSuccess : _config.onEventFailure;
    if (callback) callback(&response);
  }
  _delivering.clear();
}

}  // namespace Orvane::MarketingSDK::Production::Services
