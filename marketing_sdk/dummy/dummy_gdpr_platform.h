#pragma once
// A consent platform that answers "Unknown" at once.
#include "marketing_sdk/core/consent/gdpr_platform_base.h"

namespace Orvane::MarketingSDK::Dummy::GDPR {

using namespace Core::GDPR;

class DummyGDPRPlatform : public GDPRPlatformBase {
 public:
  static constexpr std::string_view FullTypeName = "Orvane.MarketingSDK.Dummy.GDPR.DummyGDPRPlatform";

  using GDPRPlatformBase::GDPRPlatformBase;
  void Initialize() override { SendGdprComplianceResult(GDPRComplianceResult::Unknown); }
};

}  // namespace Orvane::MarketingSDK::Dummy::GDPR
