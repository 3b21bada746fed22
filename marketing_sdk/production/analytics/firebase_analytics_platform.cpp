/*
 * Sends events and user properties to the shared Firebase service. Start-up goes through
 * FirebaseSDKController, which takes the consent value and a callback, and only that callback
 * marks the platform as initialized. Parameters are converted one by one into _serviceParameters,
 * a buffer kept between calls, and then sent with a single LogEvent.
 */
#include "marketing_sdk/production/analytics/firebase_analytics_platform.h"

#include "marketing_sdk/core/sdk_log.h"
#include "marketing_sdk/production/analytics/log_sent.h"
#include "marketing_sdk/production/firebase_sdk/firebase_sdk_controller.h"
#include "marketing_sdk/production/services/service_hub.h"

namespace Orvane::MarketingSDK::Production::Analytics {
namespace {

using Core::SDKLog;
using FirebaseSDK::FirebaseSDKController;
using Parameter = Services::FirebaseService::Parameter;

constexpr std::string_view kStarting = "Firebase, analytics starting SDK initialize.";
constexpr std::string_view kInitialized = "Firebase, analytics initialized.";
constexpr std::string_view kEventSent = "Firebase, log event with key '";
constexpr std::string_view kParameteredSent = "Firebase, parametered log event with key '";
constexpr std::string_view kNoParameters =
    "Firebase, no parameters found to send with event, use LogGenericEvent instead.";

// An int or a long as an integer, a float (widened) or a double as a floating-point number, any
// other value as its text. Texts of none and of true/false are constants, so nothing allocates.
Parameter ToServiceParameter(const EventParameter& p) {
  // std::visit picks the overload by the type held and needs a match for every type the value can
  // hold, so a new value type needs a new line here.
  struct Visitor {
    std::string_view name;
    // A parameter without a value still goes out, under its name with an empty text.
    Parameter operator()(std::monostate) const { return {name, std::string_view()}; }
    Parameter operator()(bool v) const { return {name, std::string_view(v ? "True" : "False")}; }
    Parameter operator()(int32_t v) const { return {name, int64_t{v}}; }
    Parameter operator()(int64_t v) const { return {name, v}; }
    // Widening keeps the float's exact value: 0.5f stays 0.5, while 0.1f shows up as about
    // 0.10000000149.
    Parameter operator()(float v) const { return {name, static_cast<double>(v)}; }
    Parameter operator()(double v) const { return {name, v}; }
    // The view points into the caller's string, which therefore has to outlive the LogEvent call.
    Parameter operator()(const std::string& v) const { return {name, std::string_view(v)}; }
  };
  return std::visit(Visitor{p.name}, p.value);
}

}  // namespace

FirebaseAnalyticsPlatform::FirebaseAnalyticsPlatform(Core::MarketingSDK& monoHandler,
                                                     const Core::Settings& settings)
    : NamedEventAnalyticsPlatform(monoHandler, settings) {
  SetPlatformID(std::string(FirebasePlatformID));
}

void FirebaseAnalyticsPlatform::Initialize(bool dataSharable) {
  SDKLog::Info(kStarting, "Initialize");
  // The weak_ptr is tested before the captured platform pointer is used: _lifetime dies with the
  // platform, and a late callback then does nothing.
  FirebaseSDKController::Initialize(dataSharable, [this, alive = std::weak_ptr<int>(_lifetime)] {
    if (alive.expired()) return;
    InitializeFinished();
    SDKLog::Info(kInitialized, "Initialize");
  });
}

void FirebaseAnalyticsPlatform::DataSharableChanged(bool dataSharable) {
  if (FirebaseSDKController::IsInitialized())
    Services::ServiceHub::Firebase().SetAnalyticsCollectionEnabled(dataSharable);
}

void FirebaseAnalyticsPlatform::SetUserProperty(std::string_view propertyName, std::string_view value) {
  Services::ServiceHub::Firebase().SetUserProperty(propertyName, value);
}

void FirebaseAnalyticsPlatform::LogGenericEvent(std::string_view key) {
  Services::ServiceHub::Firebase().LogEvent(key, {});
  LogSent(kEventSent, key, "LogGenericEvent");
}

void FirebaseAnalyticsPlatform::LogGenericEventWithParams(std::string_view key, EventParameters parameters) {
  if (parameters.empty()) {
    SDKLog::Error(kNoParameters, "LogGenericEventWithParams");
    return;
  }
  // Clearing keeps the memory for the next event. A name given twice is passed on twice, unlike in
  // the Facebook platform.
  _serviceParameters.clear();
  for (const EventParameter& p : parameters) _serviceParameters.push_back(ToServiceParameter(p));
  Services::ServiceHub::Firebase().LogEvent(key, _serviceParameters);
  LogSent(kParameteredSent, key, "LogGenericEventWithParams");
}

}  // namespace Orvane::MarketingSDK::Production::Analytics
