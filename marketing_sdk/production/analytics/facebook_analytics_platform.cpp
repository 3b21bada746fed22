/*
 * Sends app events through the shared Facebook service and keeps that service's switches in line
 * with the data-sharing consent. Initialize starts the service unless it is already running, and
 * InitCallback completes the start once the service answers. The consent lives in _dataSharable,
 * so a change that arrives while the service is starting is only stored, and InitCallback applies
 * the newest value.
 */
#include "marketing_sdk/production/analytics/facebook_analytics_platform.h"

#include "marketing_sdk/core/sdk_log.h"
#include "marketing_sdk/production/analytics/log_sent.h"
#include "marketing_sdk/production/services/service_hub.h"

namespace Orvane::MarketingSDK::Production::Analytics {
namespace {

using Core::SDKLog;

constexpr std::string_view kAppIdMissing = "Facebook, Facebook app id not set canceling initialization.";
constexpr std::string_view kAlreadyInitialized = "Facebook, SDK already initialized.";
constexpr std::string_view kStarting = "Facebook, starting SDK initialize.";
constexpr std::string_view kFailed = "Facebook, failed to initialize SDK.";
constexpr std::string_view kInitialized = "Facebook, SDK initialized.";
constexpr std::string_view kActivateOnResume = "Facebook, SDK already initialized, calling Activate App.";
constexpr std::string_view kEventSent = "Facebook, log event with key '";
constexpr std::string_view kParameteredSent = "Facebook, parametered log event with key '";
constexpr std::string_view kNoParameters =
    "Facebook, no parameters found to send with event, use LogGenericEvent instead.";

Services::FacebookService& FB() { return Services::ServiceHub::Facebook(); }

}  // namespace

FacebookAnalyticsPlatform::FacebookAnalyticsPlatform(Core::MarketingSDK& monoHandler,
                                                     const Core::Settings& settings)
    : NamedEventAnalyticsPlatform(monoHandler, settings) {
  SetPlatformID(std::string(FacebookPlatformID));
}

void FacebookAnalyticsPlatform::Initialize(bool dataSharable) {
  _dataSharable = dataSharable;
  // Only tested for emptiness: the id is a setting of the build and goes nowhere from here.
  if (Settings().SDKConfigs.FacebookAppId.empty()) {
    SDKLog::Warning(kAppIdMissing, "Initialize");
    // InitializeFinished is not called on this path, so the platform does not report itself ready.
    return;
  }
  if (FB().IsInitialized()) {
    SDKLog::Info(kAlreadyInitialized, "Initialize");
    // Started by someone else: still ready for this platform's calls, with its consent applied.
    ApplySwitches();
    InitializeFinished();
    return;
  }
  SDKLog::Info(kStarting, "Initialize");
  // The lambda holds a plain pointer to the platform. _lifetime dies with the platform, so an
  // expired weak_ptr means that pointer must not be used.
  FB().Initialize([this, alive = std::weak_ptr<int>(_lifetime)] {
    if (!alive.expired()) InitCallback();
  });
}

void FacebookAnalyticsPlatform::ApplySwitches() {
  FB().SetAutomaticLogging(_dataSharable);
  FB().SetAdvertiserIdCollection(_dataSharable);
}

void FacebookAnalyticsPlatform::InitCallback() {
  if (!FB().IsInitialized()) {
    SDKLog::Error(kFailed, "InitCallback");
    return;
  }
  // The switches are set before ActivateApp, so that the activation already runs under the user's
  // consent.
  ApplySwitches();
  FB().ActivateApp();
  SDKLog::Info(kInitialized, "InitCallback");
  InitializeFinished();
}

void FacebookAnalyticsPlatform::DataSharableChanged(bool dataSharable) {
  _dataSharable = dataSharable;
  if (FB().IsInitialized()) ApplySwitches();
}

void FacebookAnalyticsPlatform::OnApplicationPause(bool paused) {
  // Only a resume of a started service counts as an activation; the first activation is made by
  // InitCallback.
  if (paused || !FB().IsInitialized()) return;
  SDKLog::Info(kActivateOnResume, "OnApplicationPause");
  FB().ActivateApp();
}

void FacebookAnalyticsPlatform::LogGenericEvent(std::string_view key) {
  FB().LogAppEvent(key, std::nullopt, {});
  LogSent(kEventSent, key, "LogGenericEvent");
}

void FacebookAnalyticsPlatform::LogGenericEventWithParams(std::string_view key, EventParameters parameters) {
  if (parameters.empty()) {
    SDKLog::Error(kNoParameters, "LogGenericEventWithParams");
    return;
  }
  // Each name once, at its first place, with its last value.
  _map.clear();
  for (const EventParameter& p : parameters) {
    bool repeated = false;
    for (auto& entry : _map)
      if (entry.name == p.name) {
        // Only the value pointer changes, so the entry keeps its place: level=1, mode=a, level=2
        // ends as level=2, mode=a.
        entry.value = &p.value;
        repeated = true;
        break;
      }
    if (!repeated) _map.push_back({p.name, &p.value});
  }
  // The entries point at values owned by the caller, so they are good only during this call. The
  // next call clears them before adding its own.
  FB().LogAppEvent(key, std::nullopt, _map);
  LogSent(kParameteredSent, key, "LogGenericEventWithParams");
}

}  // namespace Orvane::MarketingSDK::Production::Analytics
