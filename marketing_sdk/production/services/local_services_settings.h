#pragma once
// The settings asset of the local service layers ("MarketingServices"); absent fields keep the
// defaults below.
#include <cstdint>

#include "marketing_sdk/production/services/outbox.h"

namespace engine {
class JsonReader;
}

namespace Orvane::MarketingSDK::Production::Services {

struct LocalServicesSettings {
  static constexpr const char* AssetName = "MarketingServices";
  static constexpr int64_t kMaxOutboxEvents = 1'000'000;

  // Rows the outbox keeps before it drops the oldest; 1 to kMaxOutboxEvents.
  int64_t OutboxMaxEvents = Outbox::kDefaultMaxEvents;
};

void ReadFields(const engine::JsonReader& reader, LocalServicesSettings& out);

}  // namespace Orvane::MarketingSDK::Production::Services
