#pragma once
// The consent vocabulary: the user's decision, why the panel was asked for, and whether consent
// law applies to the user.
#include <cstdint>

namespace Orvane::MarketingSDK::Core::GDPR {

enum class ConsentStatus : int32_t { None = 0, Rejected = 1, Accepted = 2, NotRequired = 3 };
enum class GDPRConsentRequirmentReason : int32_t {
  NetworkError = 0,
  GeoDataJsonError = 1,
  UserCountryObligation = 2,
  UserInGameRequest = 3
};
enum class GDPRComplianceResult : int32_t { Unknown = 0, Applies = 1, DoesNotApply = 2 };

const char* ToString(ConsentStatus status);
const char* ToString(GDPRConsentRequirmentReason reason);
const char* ToString(GDPRComplianceResult result);

}  // namespace Orvane::MarketingSDK::Core::GDPR
