/*
 * Writes each GameAnalytics call as one log line, arguments in the order they were passed. These
 * methods touch no state but the log, so a test checks order, such as settings before Start, by
 * the order of the lines.
 */
#include "marketing_sdk/production/services/recording/recording_game_analytics_service.h"

#include <fmt/format.h>

#include "engine/core/game_object.h"
#include "engine/core/number_text.h"

namespace Orvane::MarketingSDK::Production::Services {

void RecordingGameAnalyticsService::AddComponent(engine::GameObject& host) {
  // Only the host's name is noted; nothing is attached to the object here.
  _log.Add(fmt::format("GameAnalytics.AddComponent({})", host.name()));
}
void RecordingGameAnalyticsService::SetEventSubmission(bool enabled) {
  _log.Add(fmt::format("GameAnalytics.SetEventSubmission({})", engine::ToInvariant(enabled)));
}
void RecordingGameAnalyticsService::Start() { _log.Add("GameAnalytics.Start()"); }
void RecordingGameAnalyticsService::SendDesignEvent(std::string_view eventId) {
  _log.Add(fmt::format("GameAnalytics.Design({})", eventId));
}
void RecordingGameAnalyticsService::SendProgressionEvent(ProgressionStatus status, std::string_view level1,
                                                         std::string_view level2, std::string_view level3) {
  // Levels are written as given, empty ones included: "w1" followed by two empty levels ends in
  // "w1, , )".
  _log.Add(
      fmt::format("GameAnalytics.Progression({}, {}, {}, {})", ToString(status), level1, level2, level3));
}
void RecordingGameAnalyticsService::SendAdEvent(AdAction action, AdType type, std::string_view adSdkName,
                                                std::string_view adPlacement) {
  // Four fields here, against five in the overload that takes a reason, so the log shows which of
  // the two was called.
  _log.Add(fmt::format("GameAnalytics.Ad({}, {}, {}, {})", ToString(action), ToString(type), adSdkName,
                       adPlacement));
}
void RecordingGameAnalyticsService::SendAdEvent(AdAction action, AdType type, std::string_view adSdkName,
                                                std::string_view adPlacement, NoAdReason noAdReason) {
  _log.Add(fmt::format("GameAnalytics.Ad({}, {}, {}, {}, {})", ToString(action), ToString(type), adSdkName,
                       adPlacement, ToString(noAdReason)));
}

}  // namespace Orvane::MarketingSDK::Production::Services
