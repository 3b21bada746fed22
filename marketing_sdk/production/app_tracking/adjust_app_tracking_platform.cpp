/*
 * Connects the SDK's app-tracking calls to the Adjust service. Initialize needs an app token,
 * makes sure the service's component exists, fills a configuration with logging callbacks, starts
 * the service and applies the consent; only then does the platform count as initialized.
 * TrackEvent and TrackRevenueEvent check that flag and do nothing before it is set. Revenue also
 * needs an ad platform id that maps to a source name the service is given.
 */
#include "marketing_sdk/production/app_tracking/adjust_app_tracking_platform.h"

#include <fmt/format.h>

#include "engine/core/game_object.h"
#include "engine/core/number_text.h"
#include "marketing_sdk/core/marketing_sdk.h"
#include "marketing_sdk/core/sdk_log.h"
#include "marketing_sdk/production/analytics/log_sent.h"
#include "marketing_sdk/production/services/service_components.h"
#include "marketing_sdk/production/services/service_hub.h"

namespace Orvane::MarketingSDK::Production::AppTracking {
namespace {

using Core::SDKLog;
using Service = Services::AdjustService;

constexpr std::string_view kTokenMissing = "Adjust, adjust app token not set canceling initialization.";
constexpr std::string_view kObjectCreated = "Adjust game object created under MarketingSDK game object.";
constexpr std::string_view kObjectFound = "Adjust game object found under MarketingSDK game object.";
constexpr std::string_view kInitialized = "Adjust, app tracking initialized.";
constexpr std::string_view kNullResponse = "Null Response";
// Ends in an open quote on purpose: LogSent appends the token and the closing quote.
constexpr std::string_view kEventSent = "Adjust, track event with token '";
// The numbers are argument positions in the format call of TrackRevenueEvent, so the two have to
// change together.
constexpr std::string_view kRevenueSent =
    "Adjust, track revenue event with 'platform: {0}, revenue: {1}, network: {2}, adUnit: {3}, placement: "
    "{4}' "
    "sent.";

// Null and empty differ: a null message gives "Adjust, event track failed - Null Response", an
// empty one leaves nothing after the dash.
std::string Line(std::string_view head, const std::string* message) {
  return std::string(head).append(message ? std::string_view(*message) : kNullResponse);
}

}  // namespace

// Anything other than Production in the settings selects the sandbox, so a new settings value
// would end up there too unless it gets its own case.
AdjustAppTrackingPlatform::AdjustAppTrackingPlatform(Core::MarketingSDK& monoHandler,
                                                     const Core::Settings& settings)
    : AppTrackingPlatformBase(monoHandler, settings),
      AdjustEnvironment(settings.AdjustEnvironment == Core::OVAdjustEnvironment::Production
                            ? Service::Environment::Production
                            : Service::Environment::Sandbox),
      AdjustAppToken(settings.SDKConfigs.AdjustAppToken) {}

std::string AdjustAppTrackingPlatform::SessionFailureText(const std::string* m) {
  return Line("Adjust, session track failed - ", m);
}
std::string AdjustAppTrackingPlatform::SessionSuccessText(const std::string* m) {
  return Line("Adjust, session successfully tracked - ", m);
}
std::string AdjustAppTrackingPlatform::EventFailureText(const std::string* m) {
  return Line("Adjust, event track failed - ", m);
}
std::string AdjustAppTrackingPlatform::EventSuccessText(const std::string* m) {
  return Line("Adjust, event successfully tracked - ", m);
}

// Looks for the component below the SDK's own object first, so a second Initialize reuses it
// instead of adding another child.
void AdjustAppTrackingPlatform::EnsureServiceObject() {
  engine::GameObject& host = MonoHandler().gameObject();
  if (host.GetComponentInChildren<Services::AdjustServiceComponent>(true)) {
    SDKLog::Info(kObjectFound, "Initialize");
    return;
  }
  engine::GameObject* object = engine::GameObject::Create(std::string(AdjustObjectName), &host);
  object->AddComponent<Services::AdjustServiceComponent>();
  SDKLog::Info(kObjectCreated, "Initialize");
}

void AdjustAppTrackingPlatform::Initialize(bool dataSharable) {
  // Checked before anything is created or started. Without a token the initialized flag stays
  // unset, and the tracking methods return without reaching the service.
  if (AdjustAppToken.empty()) {
    SDKLog::Warning(kTokenMissing, "Initialize");
    return;
  }
  EnsureServiceObject();
  Service::Config config;
  config.appToken = AdjustAppToken;
  config.environment = AdjustEnvironment;
  config.allowLogSuppression = false;
  // None of the four callbacks captures anything, so they do not depend on this object's lifetime.
  // The response may be null and is tested before its message is addressed; the text is copied
  // into the log line while the response is still at hand.
  config.onSessionFailure = [](const Service::SessionResponse* r) {
    SDKLog::Warning(SessionFailureText(r ? &r->message : nullptr), "SessionFailureCallback");
  };
  config.onSessionSuccess = [](const Service::SessionResponse* r) {
    SDKLog::Info(SessionSuccessText(r ? &r->message : nullptr), "SessionSuccessCallback");
  };
  config.onEventFailure = [](const Service::EventResponse* r) {
    SDKLog::Warning(EventFailureText(r ? &r->message : nullptr), "EventFailureCallback");
  };
  config.onEventSuccess = [](const Service::EventResponse* r) {
    SDKLog::Info(EventSuccessText(r ? &r->message : nullptr), "EventSuccessCallback");
  };
  config.launchDeferredDeepLinks = true;
  config.eventBuffering = false;
  config.sendInBackground = false;
  config.logLevel = Service::LogLevel::Error;
  Service& adjust = Services::ServiceHub::Adjust();
  // The configuration is moved away here, so every field has to be set above this line.
  adjust.Start(std::move(config));
  // Consent is not a field of the configuration and is passed on separately. The platform is
  // marked initialized even when consent is refused.
  adjust.SetEnabled(dataSharable);
  SetIsInitialized(true);
  SDKLog::Info(kInitialized, "Initialize");
}

void AdjustAppTrackingPlatform::DataSharableChanged(bool dataSharable) {
  Services::ServiceHub::Adjust().SetEnabled(dataSharable);
}

void AdjustAppTrackingPlatform::TrackEvent(std::string_view eventKey) {
  if (!IsInitialized()) return;
  Services::ServiceHub::Adjust().TrackEvent(eventKey);
  LogSent(kEventSent, eventKey, "TrackEvent");
}

// The match is exact and case-sensitive: "IronSource" gives "ironsource_sdk", while "ironSource"
// gives an empty view. The returned views point to literals and never expire.
std::string_view AdjustAppTrackingPlatform::AdRevenueSourceOf(std::string_view platformID) {
  if (platformID == "Applovin MAX") return "applovin_max_sdk";
  if (platformID == "IronSource") return "ironsource_sdk";
  return {};
}

TrackResult AdjustAppTrackingPlatform::TrackRevenueEvent(std::string_view platformID, double revenue,
                                                         std::string_view networkName,
                                                         std::string_view adUnitId,
                                                         std::string_view placement) {
  // This test comes first, so before initialization even an unknown platform id gives the empty
  // result, not the error. An empty result therefore means "no error", not "sent".
  if (!IsInitialized()) return {};
  const std::string_view source = AdRevenueSourceOf(platformID);
  if (source.empty()) return {UndefinedAdPlatformID};
  // The fields are filled by position: source, revenue, currency, network, ad unit, placement.
  // Network and ad unit have the same type, so swapping them would still compile.
  Services::ServiceHub::Adjust().TrackAdRevenue(
      {source, revenue, RevenueCurrency, networkName, adUnitId, placement});
  // The level is tested first to avoid formatting a line nobody writes. With fmt::runtime, a
  // pattern that does not fit its arguments throws when it runs instead of failing the build.
  if (SDKLog::IsEnabled(Core::LogLevel::Info))
    SDKLog::Info(fmt::format(fmt::runtime(kRevenueSent), platformID, engine::ToInvariant(revenue),
                             networkName, adUnitId, placement),
                 "TrackRevenueEvent");
  return {};
}

void AdjustAppTrackingPlatform::ShowATTDialogOrGetStatus(std::function<void(ATTStatus)> callback) {
  // Answers before returning, so the caller must be ready for the callback during its own call.
  // The test matters because calling an empty std::function throws.
  if (callback) callback(ATTStatus::NotAvailable);
}

}  // namespace Orvane::MarketingSDK::Production::AppTracking
