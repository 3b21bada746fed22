#pragma once
// Our layer under the Adjust platform, holding only what the platform hands to the service: its
// component under the SDK object, a configuration, the start, the enable switch, events by
// token, ad-revenue records, and the session and event callbacks. Callbacks run on the main
// thread when the component delivers them (its frame step), never inside the call that caused
// them.
#include <functional>
#include <string>
#include <string_view>

namespace Orvane::MarketingSDK::Production::Services {

class AdjustService {
 public:
  enum class Environment { Sandbox, Production };
  enum class LogLevel { Verbose, Info, Warning, Error };

  // What the service answers about a session or an event. It carries no device or attribution
  // identifier, so a callback may log its message.
  struct SessionResponse {
    std::string message;
  };
  struct EventResponse {
    std::string message;
    std::string eventToken;
  };
  // A callback gets null when the service has no response to hand over.
  using SessionCallback = std::function<void(const SessionResponse*)>;
  using EventCallback = std::function<void(const EventResponse*)>;

  struct Config {
    std::string appToken;  // a secret of the build: the service never writes or shows it
    Environment environment = Environment::Sandbox;
    bool allowLogSuppression = false;
    LogLevel logLevel = LogLevel::Info;
    bool launchDeferredDeepLinks = false;
    bool eventBuffering = false;
    bool sendInBackground = false;
    SessionCallback onSessionSuccess, onSessionFailure;
    EventCallback onEventSuccess, onEventFailure;
  };

  struct AdRevenue {
    std::string_view source;  // "applovin_max_sdk", "ironsource_sdk"
    double revenue = 0.0;
    std::string_view currency;
    std::string_view network;
    std::string_view adUnit;
    std::string_view placement;
  };

  virtual ~AdjustService() = default;

  virtual void Start(Config config) = 0;
  // While off, nothing is tracked.
  virtual void SetEnabled(bool enabled) = 0;
  virtual bool IsEnabled() const = 0;
  virtual void TrackEvent(std::string_view eventToken) = 0;
  virtual void TrackAdRevenue(const AdRevenue& record) = 0;
  // Runs the callbacks that are due; the service's component calls it every frame.
  virtual void DeliverCallbacks() = 0;
};

const char* ToString(AdjustService::Environment environment);

}  // namespace Orvane::MarketingSDK::Production::Services
