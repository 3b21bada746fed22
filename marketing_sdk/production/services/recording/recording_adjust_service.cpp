/*
 * Turns the calls into lines of the shared log and plays the SDK's answers back through the
 * callbacks of the last Start. Until Start has run there is no configuration, and RespondSession
 * and RespondEvent do nothing.
 */
#include "marketing_sdk/production/services/recording/recording_adjust_service.h"

#include <fmt/format.h>

#include "engine/core/number_text.h"

namespace Orvane::MarketingSDK::Production::Services {
namespace {

const char* ToString(AdjustService::LogLevel level) {
  switch (level) {
    case AdjustService::LogLevel::Verbose: return "Verbose";
    case AdjustService::LogLevel::Info: return "Info";
    case AdjustService::LogLevel::Warning: return "Warning";
    // Error, like a value outside the enum, ends at the return below.
    case AdjustService::LogLevel::Error: break;
  }
  return "Error";
}

}  // namespace

void RecordingAdjustService::Start(Config c) {
  const auto yes = [](bool b) { return engine::ToInvariant(b); };
  // The token itself stays out of the log. The callbacks show as four places, a dash for each one
  // missing: only the two success callbacks set gives "-S-s".
  _log.Add(fmt::format(
      "Adjust.Start(appToken={}, environment={}, allowLogSuppression={}, logLevel={}, "
      "launchDeferredDeepLinks={}, "
      "eventBuffering={}, sendInBackground={}, callbacks={}{}{}{})",
      c.appToken.empty() ? "<empty>" : "<set>", Services::ToString(c.environment), yes(c.allowLogSuppression),
      ToString(c.logLevel), yes(c.launchDeferredDeepLinks), yes(c.eventBuffering), yes(c.sendInBackground),
      c.onSessionFailure ? "F" : "-", c.onSessionSuccess ? "S" : "-", c.onEventFailure ? "f" : "-",
      c.onEventSuccess ? "s" : "-"));
  // Moved last, because the line above still reads c.
  config = std::move(c);
}

void RecordingAdjustService::SetEnabled(bool enabled) {
  // Only IsEnabled reads this flag; tracking calls are logged even while disabled.
  _enabled = enabled;
  _log.Add(fmt::format("Adjust.SetEnabled({})", engine::ToInvariant(enabled)));
}

void RecordingAdjustService::TrackEvent(std::string_view eventToken) {
  _log.Add(fmt::format("Adjust.TrackEvent({})", eventToken));
}

void RecordingAdjustService::TrackAdRevenue(const AdRevenue& r) {
  _log.Add(fmt::format("Adjust.TrackAdRevenue({}, {}, {}, {}, {}, {})", r.source,
                       engine::ToInvariant(r.revenue), r.currency, r.network, r.adUnit, r.placement));
}

void RecordingAdjustService::RespondSession(bool success, const std::optional<std::string>& message) {
  if (!config) return;
  const SessionCallback& callback = success ? config->onSessionSuccess : config->onSessionFailure;
  if (!callback) return;
  if (message) {
    // The response lives on this stack frame, so a callback must copy what it wants to keep.
    const SessionResponse response{*message};
    callback(&response);
  } else {
    callback(nullptr);
  }
}

void RecordingAdjustService::RespondEvent(bool success, const std::optional<std::string>& message,
                                          const std::string& token) {
  if (!config) return;
  const EventCallback& callback = success ? config->onEventSuccess : config->onEventFailure;
  if (!callback) return;
  // An empty message still makes a response; only nullopt hands over null, and then the token is
  // not passed on.
  if (message) {
    const EventResponse response{*message, token};
    callback(&response);
  } else {
    callback(nullptr);
  }
}

}  // namespace Orvane::MarketingSDK::Production::Services
