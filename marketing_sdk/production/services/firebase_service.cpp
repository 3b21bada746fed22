/*
 * Gives a dependency status as text. Unavailable and any value outside the enum leave the switch
 * and share the final return.
 */
#include "marketing_sdk/production/services/firebase_service.h"

namespace Orvane::MarketingSDK::Production::Services {

const char* ToString(FirebaseService::DependencyStatus status) {
  using S = FirebaseService::DependencyStatus;
  switch (status) {
    case S::Available: return "Available";
    case S::Missing: return "Missing";
    case S::UpdateRequired: return "UpdateRequired";
    case S::Unavailable: break;
  }
  return "Unavailable";
}

}  // namespace Orvane::MarketingSDK::Production::Services
