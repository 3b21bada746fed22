/*
 * Builds a plain-value copy of the SDK's state that the debug page can print without touching SDK
 * objects. SdkStatus::Read() fills the outbox part first; then, if the SDK is live, it turns the
 * managers into rows through Describe() and asks the facade for consent, remote config, ads and
 * analytics. A part whose source is null keeps its default value.
 */
#include "app/player/sdk_status.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/core/number_text.h"
#include "engine/data/type_registry.h"
#include "marketing_sdk/core/ads/ad_manager.h"
#include "marketing_sdk/core/analytics/analytics_manager.h"
#include "marketing_sdk/core/app_tracking/app_group_manager.h"
#include "marketing_sdk/core/app_tracking/app_tracking_manager.h"
#include "marketing_sdk/core/consent/gdpr_manager.h"
#include "marketing_sdk/core/marketing_sdk.h"
#include "marketing_sdk/core/remote_config/remote_config_manager.h"
#include "marketing_sdk/production/services/outbox.h"
#include "marketing_sdk/production/services/service_hub.h"

namespace app {

namespace {

namespace Core = Orvane::MarketingSDK::Core;

// The sign of the delay picks the unit: above zero it is seconds, below zero frames, and zero adds
// nothing. A delay of -3 reads "after 3 frames".
std::string StartMoment(const Core::ManagerBase& manager) {
  const float delay = manager.InitializeDelay();
  const char* moment = ToString(manager.InitializeTime());
  if (delay > 0.0f) return fmt::format("{} after {} s", moment, engine::ToInvariant(delay));
  if (delay < 0.0f) return fmt::format("{} after {} frames", moment, engine::ToInvariant(-delay));
  return moment;
}

template <class Platform>
std::string TypeName(const Platform* platform) {
  // A manager may have no platform; the empty string lets the page print "none".
  return platform ? std::string(engine::TypeRegistry::FullNameOf(*platform)) : std::string();
}

// Name, platform and readiness of one manager of the facade's list.
SdkStatus::Manager Describe(const Core::ManagerBase& base) {
  // Readiness starts unset and stays so in the branches that do not ask for it: AppGroup and the
  // fallback.
  SdkStatus::Manager m{"", StartMoment(base), "", std::nullopt};
  if (auto* ads = dynamic_cast<const Core::Ads::AdManager*>(&base)) {
    m.name = "Ads";
    m.platform = TypeName(ads->adPlatform.get());
    m.initialized = ads->IsInitialized();
  } else if (auto* tracking = dynamic_cast<const Core::AppTracking::AppTrackingManager*>(&base)) {
    m.name = "AppTracking";
    m.platform = TypeName(tracking->appTrackingPlatform.get());
    // Without a platform the readiness stays unset instead of turning false.
    if (tracking->appTrackingPlatform) m.initialized = tracking->appTrackingPlatform->IsInitialized();
  } else if (auto* analytics = dynamic_cast<const Core::Analytics::AnalyticsManager*>(&base)) {
    m.name = "Analytics";
    m.platform = fmt::format("{} platform(s)", analytics->analyticsPlatforms.size());
    const auto& all = analytics->analyticsPlatforms;
    // all_of() is true for an empty list, so the empty test keeps a manager without platforms from
    // showing as initialized. One null or unready platform makes the whole answer false.
    m.initialized = !all.empty() && std::all_of(all.begin(), all.end(),
                                                [](const auto& p) { return p && p->IsInitialized(); });
  } else if (auto* remote = dynamic_cast<const Core::RemoteConfig::RemoteConfigManager*>(&base)) {
    m.name = "RemoteConfig";
    m.platform = TypeName(remote->remoteConfigPlatform.get());
    m.initialized = remote->IsInitialized();
  } else if (auto* group = dynamic_cast<const Core::AppGroup::AppGroupManager*>(&base)) {
    m.name = "AppGroup";
    m.platform = TypeName(group->appGroupPlatformBase.get());
  } else if (auto* gdpr = dynamic_cast<const Core::GDPR::GDPRManager*>(&base)) {
    m.name = "GDPR";
    m.platform = TypeName(gdpr->gdprPlatform.get());
    if (gdpr->gdprPlatform) m.initialized = gdpr->gdprPlatform->IsInitialized();
  } else {
    m.name = "Manager";
  }
  return m;
}

void ReadOutbox(SdkStatus::Outbox& view) {
  using Orvane::MarketingSDK::Production::Services::ServiceHub;
  const auto* outbox = ServiceHub::CurrentOutbox();
  // No outbox leaves inUse false and the other fields at their defaults.
  if (!outbox) return;
  view.inUse = true;
  view.file = outbox->IsInMemory() ? std::string() : outbox->file().string();
  view.count = outbox->Count();
  for (const auto& c : outbox->CountsByService()) view.perService.emplace_back(c.service, c.count);
  for (auto& e : outbox->Last(SdkStatus::kOutboxEventsShown))
    view.last.push_back({e.time.Format("HH:mm:ss"), std::move(e.service), std::move(e.kind),
                         std::move(e.name), std::move(e.parameters)});
}

}  // namespace

SdkStatus SdkStatus::Read() {
  SdkStatus status;
  // Read before the early return below, so the outbox shows even without a live SDK.
  ReadOutbox(status.outbox);
  Core::MarketingSDK* sdk = Core::MarketingSDK::Instance();
  // An instance with an empty manager list counts as not running.
  if (!sdk || sdk->AllManagers().empty()) return status;
  status.running = true;
  for (const Core::ManagerBase* manager : sdk->AllManagers())
    if (manager) status.managers.push_back(Describe(*manager));
  if (auto* gdpr = Core::MarketingSDK::GdprManager()) {
    status.consentStatus = ToString(gdpr->GDPRConsentStatus());
    status.finalConsentStatus = ToString(gdpr->FinalConsentStatus());
  }
  if (auto* remote = Core::MarketingSDK::RemoteConfig()) {
    status.remoteFetched = remote->IsRemoteFetched();
    status.loadingCompleted = Core::RemoteConfig::RemoteConfigManager::IsLoadingCompleted();
  }
  // A value below zero is shown as 0, so -2.5 does not print as time left.
  if (auto* ads = Core::MarketingSDK::Ads())
    status.interstitialCooldownLeft = std::max(ads->InterstitialCooldownLeft(), 0.0f);
  // Null entries get no row here, though Describe() includes them in its platform count.
  if (auto* analytics = Core::MarketingSDK::Analytics())
    for (const auto& platform : analytics->analyticsPlatforms)
      if (platform) status.analytics.push_back({platform->PlatformID(), platform->IsInitialized()});
  return status;
}

}  // namespace app
