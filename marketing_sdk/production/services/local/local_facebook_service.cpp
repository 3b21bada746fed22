/*
 * Records Facebook app events and activations in the outbox once initialization has completed.
 * Initialize completes through a delayed call that sets the flag all the logging methods test. An
 * event is checked in full before its row is added, so a refused one leaves no partial row.
 */
#include "marketing_sdk/production/services/local/local_facebook_service.h"

#include "engine/core/log.h"
#include "engine/tween/tweens.h"
#include "marketing_sdk/production/services/outbox.h"
#include "marketing_sdk/production/services/service_rules.h"

namespace Orvane::MarketingSDK::Production::Services {

void LocalFacebookService::Initialize(std::function<void()> onDone) {
  if (_initialized) {
    // Once initialized, the callback runs inside this call rather than in a later frame.
    if (onDone) onDone();
    return;
  }
  engine::Tweens::DelayedCall(0.0f,
                              [this, alive = std::weak_ptr<int>(_lifetime), onDone = std::move(onDone)] {
                                // The delayed call holds a plain pointer to the service. The weak
                                // pointer expires when the service is destroyed, so this test must
                                // come before any member is touched.
                                if (alive.expired()) return;
                                _initialized = true;
                                if (onDone) onDone();
                              });
}

void LocalFacebookService::ActivateApp() {
  if (!_initialized) {
    engine::Log::Warning("Facebook: app activation refused: the service is not initialized");
    return;
  }
  if (_automaticLogging) _outbox.Add(ServiceName, "activation", "AppActivated");
}

void LocalFacebookService::LogAppEvent(std::string_view name, std::optional<float> valueToSum,
                                       std::span<const Parameter> parameters) {
  if (!_initialized) {
    engine::Log::Warning("Facebook: app event '{}' refused: the service is not initialized", name);
    return;
  }
  auto refusal = ServiceRules::CheckFacebookName("event name", name);
  if (!refusal) refusal = ServiceRules::CheckFacebookParameterCount(parameters.size());
  // The loop stops at the first refusal, which keeps that reason for the warning.
  for (size_t i = 0; !refusal && i < parameters.size(); ++i)
    refusal = ServiceRules::CheckFacebookName("parameter name", parameters[i].name);
  if (refusal) {
    engine::Log::Warning("Facebook: app event '{}' refused: {}", name, *refusal);
    return;
  }
  auto& row = _outbox.Add(ServiceName, "event", name);
  if (valueToSum) row.Number("valueToSum", *valueToSum);
  // A parameter with a null value pointer is still written, with a default-constructed Value.
  for (const Parameter& p : parameters) row.Value(p.name, p.value ? *p.value : engine::Value{});
}

}  // namespace Orvane::MarketingSDK::Production::Services
