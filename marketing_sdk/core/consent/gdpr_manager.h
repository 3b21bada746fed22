#pragma once
// Decides whether the user's data may be shared: keeps the consent status (in the app-group
// store and in the local preferences, under one key), asks the consent platform whether consent
// is required, shows the privacy-policy panel when it is, and reports the end of each check.
#include <memory>
#include <optional>
#include <string>

#include "engine/core/ref.h"
#include "engine/routines/routine.h"
#include "marketing_sdk/core/app_tracking/att_status.h"
#include "marketing_sdk/core/consent/gdpr_platform_base.h"
#include "marketing_sdk/core/consent/privacy_policy_panel.h"
#include "marketing_sdk/core/manager_base.h"

namespace Orvane::MarketingSDK::Core::AppTracking {
class AppTrackingManager;
}
namespace Orvane::MarketingSDK::Core::AppGroup {
class AppGroupManager;
}

namespace Orvane::MarketingSDK::Core::GDPR {

using AppTracking::ATTStatus;

class GDPRManager : public ManagerBase {
 public:
  static constexpr std::string_view DummyPlatformTypeName =
      "Orvane.MarketingSDK.Dummy.GDPR.DummyGDPRPlatform";
  static constexpr std::string_view ConsentStatusPrefsKey = "GDPRConsentStatus";

  GDPRManager(MarketingSDK& monoHandler, const Core::Settings& settings,
              AppTracking::AppTrackingManager& appTrackingManager,
              AppGroup::AppGroupManager& appGroupManager);
  ~GDPRManager() override;

  // Starts the consent check, then the platform (so the check is under way before it answers).
  void Initialize(bool dataSharable, bool isFirstSession, engine::DateTime firstSessionTime) override;

  // Accepted when the panel is discarded; else the app-group text when it holds a status 0-3;
  // else the local integer (a value outside 0-3 reads None).
  ConsentStatus GDPRConsentStatus() const;
  // Writes the app-group text, then the local integer, then raises OnConsentStatusChanged.
  void SetGDPRConsentStatus(ConsentStatus status);
  // The consent status combined with the tracking-permission status.
  ConsentStatus FinalConsentStatus() const;
  static ConsentStatus CombineConsent(ConsentStatus consent, ATTStatus att);
  bool GDPRApplies() const {
    return complianceResultReady && complianceResult == GDPRComplianceResult::Applies;
  }
  bool ATTConsentRequired() const { return false; }
  ATTStatus ATTConsentStatus() const { return _attConsentStatus; }

  void StartConsentCheck();
  void ShowGDPRConsentPanel();
  // Open the configured pages with the system's link opener: nothing when the setting is empty;
  // a URL that is not http or https is refused (logged).
  void OpenPrivacyPolicyPage();
  void OpenTermsOfUsePage();
  // Asks the app-tracking platform for the tracking permission (unused on this platform).
  void RequestATTConsent();

  engine::Event<GDPRConsentRequirmentReason> OnGDPRConsentPanelShown;
  engine::Event<bool> OnGDPRConsentPanelClosed;
  engine::Event<ConsentStatus> OnConsentStatusChanged;
  engine::Event<ATTStatus> OnATTDialogResult;
  engine::Event<> OnConsentCheckFinished;

  std::string privacyPolicyPanelPrefab;
  engine::Ref<PrivacyPolicyPanel> privacyPolicyPanelInstance;
  std::unique_ptr<GDPRPlatformBase> gdprPlatform;
  bool complianceResultReady = false;
  GDPRComplianceResult complianceResult = GDPRComplianceResult::Unknown;

 protected:
  void OnDataSharableChanged(bool) override {}

 private:
  void GdprPlatformOnGdprComplianceResult(GDPRComplianceResult result);
  engine::Routine ConsentCheckRoutine();
  void GDPRConsentResultRequired(GDPRConsentRequirmentReason reason);
  void PrivacyPolicyPanel_OnPanelClosed(bool accepted);
  void NativeATTDialogResult(ATTStatus status);
  void OpenPage(const std::string& url, std::string_view tag);
  std::optional<ConsentStatus> AppGroupConsentStatus() const;

  AppTracking::AppTrackingManager& _appTrackingManager;
  AppGroup::AppGroupManager& _appGroupManager;
  ATTStatus _attConsentStatus = ATTStatus::NotAvailable;
  mutable bool _reportedUnreadableAppGroup = false;
  mutable bool _reportedUnreadableLocal = false;
};

}  // namespace Orvane::MarketingSDK::Core::GDPR
