#pragma once
// Contract of a consent platform: once started it reports whether consent law applies to the
// user (the consent check waits for that report without a time limit).
#include "engine/core/event.h"
#include "marketing_sdk/core/consent/consent_status.h"
#include "marketing_sdk/core/settings.h"

namespace Orvane::MarketingSDK::Core {
class MarketingSDK;
}

namespace Orvane::MarketingSDK::Core::GDPR {

class GDPRPlatformBase {
 public:
  GDPRPlatformBase(MarketingSDK& monoHandler, const Core::Settings& settings)
      : _monoHandler(monoHandler), _settings(settings) {}
  virtual ~GDPRPlatformBase() = default;
  GDPRPlatformBase(const GDPRPlatformBase&) = delete;
  GDPRPlatformBase& operator=(const GDPRPlatformBase&) = delete;

  bool IsInitialized() const { return _isInitialized; }
  virtual void Initialize() = 0;

  engine::Event<GDPRComplianceResult> OnGDPRComplianceResult;

 protected:
  MarketingSDK& MonoHandler() const { return _monoHandler; }
  const Core::Settings& Settings() const { return _settings; }
  void SetIsInitialized(bool initialized) { _isInitialized = initialized; }
  void SendGdprComplianceResult(GDPRComplianceResult result) { OnGDPRComplianceResult.Invoke(result); }

 private:
  MarketingSDK& _monoHandler;
  const Core::Settings& _settings;
  bool _isInitialized = false;
};

}  // namespace Orvane::MarketingSDK::Core::GDPR
