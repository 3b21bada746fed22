/*
 * Logs the calls as text and holds the Initialize callbacks until the test ends the
 * initialization, so code under test can be watched while it waits.
 */
#include "marketing_sdk/production/services/recording/recording_facebook_service.h"

#include <fmt/format.h>

#include "engine/core/number_text.h"

namespace Orvane::MarketingSDK::Production::Services {

void RecordingFacebookService::Initialize(std::function<void()> onDone) {
  _log.Add("Facebook.Initialize()");
  _pending.push_back(std::move(onDone));
}

void RecordingFacebookService::FinishInitialize() {
  // Set before the callbacks run, so they already see IsInitialized() as true. With initFails the
  // flag keeps its earlier value.
  if (!initFails) initialized = true;
  // A callback may call Initialize again; its entry then waits for the next finish instead of
  // changing the list being walked.
  auto pending = std::move(_pending);
  _pending.clear();
  for (auto& callback : pending)
    if (callback) callback();
}

void RecordingFacebookService::ActivateApp() { _log.Add("Facebook.ActivateApp()"); }

void RecordingFacebookService::LogAppEvent(std::string_view name, std::optional<float> valueToSum,
                                           std::span<const Parameter> parameters) {
  // An event "buy" without a sum and with an empty parameter "a" reads "Facebook.LogAppEvent(buy,
  // none, a=null)".
  std::string call = fmt::format("Facebook.LogAppEvent({}, {}", name,
                                 valueToSum ? engine::ToInvariant(*valueToSum) : std::string("none"));
  for (const Parameter& p : parameters)
    call += fmt::format(", {}={}", p.name, p.value ? engine::ToText(*p.value) : std::string("null"));
  _log.Add(call + ")");
}

void RecordingFacebookService::SetAutomaticLogging(bool enabled) {
  _log.Add(fmt::format("Facebook.SetAutomaticLogging({})", engine::ToInvariant(enabled)));
}

void RecordingFacebookService::SetAdvertiserIdCollection(bool enabled) {
  _log.Add(fmt::format("Facebook.SetAdvertiserIdCollection({})", engine::ToInvariant(enabled)));
}

}  // namespace Orvane::MarketingSDK::Production::Services
