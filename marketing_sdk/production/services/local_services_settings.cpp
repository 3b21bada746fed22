/*
 * Reads the outbox row limit from the settings JSON, giving 1 to 1,000,000 as its range.
 */
#include "marketing_sdk/production/services/local_services_settings.h"

#include "engine/data/json_reader.h"

namespace Orvane::MarketingSDK::Production::Services {

void ReadFields(const engine::JsonReader& reader, LocalServicesSettings& out) {
  reader.Read("OutboxMaxEvents", out.OutboxMaxEvents,
              engine::IntRange{1, LocalServicesSettings::kMaxOutboxEvents});
}

}  // namespace Orvane::MarketingSDK::Production::Services
