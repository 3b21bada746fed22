/*
 * Chooses the platforms and settings the SDK will use, then leaves the service hub a callback that
 * opens the outbox on demand.
 */
#include "app/player/marketing_services.h"

#include "engine/core/log.h"
#include "engine/data/resources.h"
#include "marketing_sdk/core/marketing_sdk.h"
#include "marketing_sdk/production/production_platforms.h"
#include "marketing_sdk/production/services/local_services_settings.h"
#include "marketing_sdk/production/services/outbox.h"
#include "marketing_sdk/production/services/service_hub.h"

namespace app {

void SetUpMarketingServices(engine::World& world, const std::filesystem::path& dataDirectory,
                            const std::string& settingsAsset) {
  namespace Services = Orvane::MarketingSDK::Production::Services;
  Orvane::MarketingSDK::Production::RegisterProductionPlatforms();
  if (!settingsAsset.empty()) Orvane::MarketingSDK::Core::MarketingSDK::UseSettingsAsset(settingsAsset);
  Services::LocalServicesSettings settings;
  // A missing asset leaves the defaults in place silently. One that exists but does not load is
  // logged, and the run goes on with the defaults.
  if (engine::Resources::Exists(Services::LocalServicesSettings::AssetName)) {
    auto loaded = engine::Resources::LoadSettings<Services::LocalServicesSettings>(
        Services::LocalServicesSettings::AssetName);
    if (loaded) {
      settings = loaded.value();
    } else {
      engine::Log::Error(loaded.error());
    }
  }
  Services::ServiceHub::InstallLocal(
      [dataDirectory, max = settings.OutboxMaxEvents] {
        // The folder and the limit are captured by value, because the callback can run after this
        // function's parameters and local settings are gone.
        return Services::Outbox::OpenInFolder(dataDirectory, max);
      },
      world);
}

}  // namespace app
