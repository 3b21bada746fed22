/*
 * Each Update of the component makes the hub's current Adjust service deliver its callbacks,
 * creating the local one if the slot is empty.
 */
#include "marketing_sdk/production/services/service_components.h"

#include "marketing_sdk/production/services/adjust_service.h"
#include "marketing_sdk/production/services/service_hub.h"

namespace Orvane::MarketingSDK::Production::Services {

void AdjustServiceComponent::Update() { ServiceHub::Adjust().DeliverCallbacks(); }

}  // namespace Orvane::MarketingSDK::Production::Services
