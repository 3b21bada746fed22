/*
 * Records GameAnalytics design, progression and ad events in the outbox. Each send goes through
 * Takes, which requires both Start and the submission switch; the switch is off at first. Only
 * design events are checked against the service rules, while progression and ad events are written
 * as given. Both ad overloads meet in WriteAdEvent, so they produce the same row apart from the
 * optional reason.
 */
#include "marketing_sdk/production/services/local/local_game_analytics_service.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "marketing_sdk/production/services/outbox.h"
#include "marketing_sdk/production/services/service_components.h"
#include "marketing_sdk/production/services/service_rules.h"

namespace Orvane::MarketingSDK::Production::Services {

void LocalGameAnalyticsService::AddComponent(engine::GameObject& host) {
  // The lookup comes first so that repeated calls do not stack components on the same host.
  if (!host.GetComponent<GameAnalyticsComponent>()) host.AddComponent<GameAnalyticsComponent>();
}

bool LocalGameAnalyticsService::Takes(std::string_view kind, std::string_view name) const {
  if (!_started) {
    engine::Log::Warning("GameAnalytics: {} '{}' refused: the service is not started", kind, name);
    return false;
  }
  // A call before Start is logged, but one made while submission is off is dropped silently.
  return _submission;
}

void LocalGameAnalyticsService::SendDesignEvent(std::string_view eventId) {
  if (!Takes("design event", eventId)) return;
  if (auto refusal = ServiceRules::CheckDesignEventId(eventId)) {
    engine::Log::Warning("GameAnalytics: design event '{}' refused: {}", eventId, *refusal);
    return;
  }
  _outbox.Add(ServiceName, "design", eventId);
}

void LocalGameAnalyticsService::SendProgressionEvent(ProgressionStatus status, std::string_view level1,
                                                     std::string_view level2, std::string_view level3) {
  // The status text serves as both the name in a refusal warning and the name of the row. The
  // levels are not checked, so empty ones are written as empty text.
  if (!Takes("progression event", ToString(status))) return;
  _outbox.Add(ServiceName, "progression", ToString(status))
      .Text("level1", level1)
      .Text("level2", level2)
      .Text("level3", level3);
}

void LocalGameAnalyticsService::SendAdEvent(AdAction action, AdType type, std::string_view adSdkName,
                                            std::string_view adPlacement) {
  // The null pointer means that no reason was given. That differs from passing
  // NoAdReason::Undefined, which writes a noAdReason field with the text "Undefined".
  WriteAdEvent(action, type, adSdkName, adPlacement, nullptr);
}

void LocalGameAnalyticsService::SendAdEvent(AdAction action, AdType type, std::string_view adSdkName,
                                            std::string_view adPlacement, NoAdReason noAdReason) {
  WriteAdEvent(action, type, adSdkName, adPlacement, &noAdReason);
}

void LocalGameAnalyticsService::WriteAdEvent(AdAction action, AdType type, std::string_view adSdkName,
                                             std::string_view adPlacement, const NoAdReason* noAdReason) {
  if (!Takes("ad event", ToString(action))) return;
  auto& parameters = _outbox.Add(ServiceName, "ad", ToString(action))
                         .Text("adType", ToString(type))
                         .Text("adSdkName", adSdkName)
                         .Text("adPlacement", adPlacement);
  if (noAdReason) parameters.Text("noAdReason", ToString(*noAdReason));
}

}  // namespace Orvane::MarketingSDK::Production::Services
