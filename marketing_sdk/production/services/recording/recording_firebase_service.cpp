/*
 * Logs the calls as text, with the type of each event parameter, and queues dependency checks
 * until the test has them answered.
 */
#include "marketing_sdk/production/services/recording/recording_firebase_service.h"

#include <fmt/format.h>

#include "engine/core/number_text.h"

namespace Orvane::MarketingSDK::Production::Services {

void RecordingFirebaseService::CheckAndFixDependencies(DependencyCallback onResult) {
  _log.Add("Firebase.CheckAndFixDependencies()");
  _pending.push_back(std::move(onResult));
}

void RecordingFirebaseService::FinishDependencyCheck() {
  // The queue is emptied before any callback runs, so pendingChecks() no longer counts these, and
  // a check asked from within a callback waits for the next finish.
  auto pending = std::move(_pending);
  _pending.clear();
  for (auto& callback : pending)
    if (callback) callback(dependencyResult);
}

void RecordingFirebaseService::SetAnalyticsCollectionEnabled(bool enabled) {
  _log.Add(fmt::format("Firebase.SetAnalyticsCollectionEnabled({})", engine::ToInvariant(enabled)));
}

void RecordingFirebaseService::LogEvent(std::string_view name, std::span<const Parameter> parameters) {
  std::string call = fmt::format("Firebase.LogEvent({}", name);
  for (const Parameter& p : parameters) {
    // The type is written out so that a whole double cannot pass for an integer in a test's
    // comparison.
    if (const auto* i = std::get_if<int64_t>(&p.value)) {
      call += fmt::format(", {}=int:{}", p.name, *i);
    } else if (const auto* d = std::get_if<double>(&p.value)) {
      call += fmt::format(", {}=double:{}", p.name, engine::ToInvariant(*d));
    } else {
      // Text is the alternative left over; std::get would throw if the variant held anything else.
      call += fmt::format(", {}=text:{}", p.name, std::get<std::string_view>(p.value));
    }
  }
  _log.Add(call + ")");
}

void RecordingFirebaseService::SetUserProperty(std::string_view name, std::string_view value) {
  _log.Add(fmt::format("Firebase.SetUserProperty({}, {})", name, value));
}

}  // namespace Orvane::MarketingSDK::Production::Services
