#pragma once
// Our layer under the Facebook platform, holding only what the platform hands to the service:
// initialization with a callback, whether it is initialized, app activation, app events with
// parameters, and the automatic-logging and advertiser-id switches.
#include <functional>
#include <optional>
#include <span>
#include <string_view>

#include "engine/core/value.h"

namespace Orvane::MarketingSDK::Production::Services {

class FacebookService {
 public:
  // One app-event parameter; the view and the value are valid for the call only.
  struct Parameter {
    std::string_view name;
    const engine::Value* value;
  };

  virtual ~FacebookService() = default;

  // Starts the service; onDone runs on the main thread once the attempt ended, successful or not
  // (IsInitialized tells which).
  virtual void Initialize(std::function<void()> onDone) = 0;
  virtual bool IsInitialized() const = 0;
  // The app came to the foreground.
  virtual void ActivateApp() = 0;
  virtual void LogAppEvent(std::string_view name, std::optional<float> valueToSum,
                           std::span<const Parameter> parameters) = 0;
  // While off, the service logs no app event of its own (the activations).
  virtual void SetAutomaticLogging(bool enabled) = 0;
  // While off, the service collects no advertiser id.
  virtual void SetAdvertiserIdCollection(bool enabled) = 0;
};

}  // namespace Orvane::MarketingSDK::Production::Services
