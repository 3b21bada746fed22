/*
 * Records Firebase events and user properties in the outbox after the dependency check has
 * reported. Both kinds of write first pass Takes, which needs the check's result and the
 * collection switch, and then the service rules. Collection starts switched off, so a successful
 * check alone lets nothing through.
 */
#include "marketing_sdk/production/services/local/local_firebase_service.h"

#include "engine/core/log.h"
#include "engine/tween/tweens.h"
#include "marketing_sdk/production/services/outbox.h"
#include "marketing_sdk/production/services/service_rules.h"

namespace Orvane::MarketingSDK::Production::Services {

void LocalFirebaseService::CheckAndFixDependencies(DependencyCallback onResult) {
  engine::Tweens::DelayedCall(0.0f,
                              [this, alive = std::weak_ptr<int>(_lifetime), onResult = std::move(onResult)] {
                                // The service may be destroyed before the delayed call runs; the
                                // expired weak pointer then keeps the captured this from being
                                // used.
                                if (alive.expired()) return;
                                // Set before the callback so that the callback can already log
                                // events, provided collection is on.
                                _available = true;
                                if (onResult) onResult(DependencyStatus::Available);
                              });
}

bool LocalFirebaseService::Takes(std::string_view kind, std::string_view name) const {
  if (!_available) {
    engine::Log::Warning("Firebase: {} '{}' refused: the dependency check has not reported Available", kind,
                         name);
    return false;
  }
  // Switched-off collection drops the item without a warning, unlike a call made before the check
  // has reported.
  return _collection;
}

void LocalFirebaseService::LogEvent(std::string_view name, std::span<const Parameter> parameters) {
  if (!Takes("event", name)) return;
  auto refusal = ServiceRules::CheckFirebaseEventName(name);
  if (!refusal) refusal = ServiceRules::CheckFirebaseParameterCount(parameters.size());
  for (size_t i = 0; !refusal && i < parameters.size(); ++i) {
    refusal = ServiceRules::CheckFirebaseParameterName(parameters[i].name);
    // The text rule runs only if the name passed; otherwise its result would overwrite the name's
    // refusal.
    if (const auto* text = std::get_if<std::string_view>(&parameters[i].value); !refusal && text)
      refusal = ServiceRules::CheckFirebaseTextValue(parameters[i].name, *text);
  }
  if (refusal) {
    engine::Log::Warning("Firebase: event '{}' refused: {}", name, *refusal);
    return;
  }
  // The row is added only after all the checks, because Add already counts it as pending.
  auto& row = _outbox.Add(ServiceName, "event", name);
  for (const Parameter& p : parameters) {
    if (const auto* i = std::get_if<int64_t>(&p.value)) {
      row.Integer(p.name, *i);
    } else if (const auto* d = std::get_if<double>(&p.value)) {
      row.Number(p.name, *d);
    } else {
      // The variant has three alternatives, so what is neither int64_t nor double must be the
      // text.
      row.Text(p.name, std::get<std::string_view>(p.value));
    }
  }
}

void LocalFirebaseService::SetUserProperty(std::string_view name, std::string_view value) {
  if (!Takes("user property", name)) return;
  if (auto refusal = ServiceRules::CheckFirebaseUserProperty(name, value)) {
    engine::Log::Warning("Firebase: user property '{}' refused: {}", name, *refusal);
    return;
  }
  _outbox.Add(ServiceName, "user property", name).Text("value", value);
}

}  // namespace Orvane::MarketingSDK::Production::Services
