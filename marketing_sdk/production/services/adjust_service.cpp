/*
 * Gives the Adjust environment as text; any value other than Production reads as "Sandbox".
 */
#include "marketing_sdk/production/services/adjust_service.h"

namespace Orvane::MarketingSDK::Production::Services {

const char* ToString(AdjustService::Environment environment) {
  return environment == AdjustService::Environment::Production ? "Production" : "Sandbox";
}

}  // namespace Orvane::MarketingSDK::Production::Services
