/*
 * Works out the user's consent status, stores it and announces when a check has ended.
 * StartConsentCheck ends at once if a status is already known; otherwise a routine waits for the
 * platform's compliance answer. If consent law applies, the panel opens and its closing stores the
 * user's answer; any other result is stored directly. The tracking permission is kept apart from
 * the stored status and is merged in only by FinalConsentStatus. Listeners should be attached
 * before Initialize, since a check can finish inside that call.
 */
#include "marketing_sdk/core/consent/gdpr_manager.h"

#include <fmt/format.h>

#include "engine/core/game_object.h"
#include "engine/core/number_text.h"
#include "engine/core/world.h"
#include "engine/data/player_prefs.h"
#include "engine/data/templates.h"
#include "engine/routines/routine_scheduler.h"
#include "engine/services/link_opener.h"
#include "marketing_sdk/core/app_tracking/app_group_manager.h"
#include "marketing_sdk/core/app_tracking/app_tracking_manager.h"
#include "marketing_sdk/core/marketing_sdk.h"
#include "marketing_sdk/core/sdk_log.h"
#include "marketing_sdk/core/utilities/generic_utilities.h"

namespace Orvane::MarketingSDK::Core::GDPR {
namespace {

constexpr std::string_view kConstructorTag = "GDPRManager";
constexpr std::string_view kCreated = "GDPRManager, created with saved GDPR consent status {0}.";
constexpr std::string_view kNoPlatform =
    "No GDPR platform could be created; the consent check cannot finish.";
constexpr std::string_view kComplianceResult = "{0}, GDPR compliance result received {1}";
constexpr std::string_view kComplianceTag = "GdprPlatformOnGdprComplianceResult";
constexpr std::string_view kStarting = "GDPRManager, starting consent check";
constexpr std::string_view kStartingTag = "StartConsentCheck";
constexpr std::string_view kWaiting = "GDPRManager, waiting for consent";
constexpr std::string_view kWaitingTag = "ConsentCheckRoutine";
constexpr std::string_view kPanelCreated = "GDPR panel created by request to ask user for consent.";
constexpr std::string_view kPanelTag = "GDPRConsentResultRequired";
constexpr std::string_view kNoPanel = "The privacy policy panel template {0} has no PrivacyPolicyPanel.";
constexpr std::string_view kPanelClosed = "GDPR panel closed with result {0}";
constexpr std::string_view kPanelClosedTag = "PrivacyPolicyPanel_OnPanelClosed";
constexpr std::string_view kRequestingATT = "Requesting to show native ATT dialog.";
constexpr std::string_view kRequestingATTTag = "ATTConsentDialogResultRequired";
constexpr std::string_view kATTResult = "ATT native dialog result received as : {0}.";
constexpr std::string_view kATTResultTag = "NativeATTDialogResult";
constexpr std::string_view kUnreadableAppGroup =
    "The app group consent status is not a status number; the local consent status is used.";
constexpr std::string_view kUnreadableLocal =
    "The local consent status {0} is out of range; it reads as None.";
constexpr std::string_view kStatusTag = "GDPRConsentStatus";
constexpr std::string_view kRefusedURL = "Refusing to open a page that is not an http or https URL.";

// Matches the numbers of ConsentStatus, None (0) to NotRequired (3). A new status needs a higher
// limit here, or its stored number is treated as unreadable.
bool IsStatusNumber(int32_t n) { return n >= 0 && n <= 3; }

// Policy and terms pages: http or https only (the opener also takes mailto links).
bool IsWebPage(std::string_view url) {
  return (url.starts_with("https://") || url.starts_with("http://")) && engine::LinkOpener::IsAllowed(url);
}

}  // namespace

const char* ToString(ConsentStatus status) {
  switch (status) {
    case ConsentStatus::None: return "None";
    case ConsentStatus::Rejected: return "Rejected";
    case ConsentStatus::Accepted: return "Accepted";
    case ConsentStatus::NotRequired: return "NotRequired";
  }
  return "";
}

const char* ToString(GDPRConsentRequirmentReason reason) {
  switch (reason) {
    case GDPRConsentRequirmentReason::NetworkError: return "NetworkError";
    case GDPRConsentRequirmentReason::GeoDataJsonError: return "GeoDataJsonError";
    case GDPRConsentRequirmentReason::UserCountryObligation: return "UserCountryObligation";
    case GDPRConsentRequirmentReason::UserInGameRequest: return "UserInGameRequest";
  }
  return "";
}

const char* ToString(GDPRComplianceResult result) {
  switch (result) {
    case GDPRComplianceResult::Unknown: return "Unknown";
    case GDPRComplianceResult::Applies: return "Applies";
    case GDPRComplianceResult::DoesNotApply: return "DoesNotApply";
  }
  return "";
}

GDPRManager::GDPRManager(MarketingSDK& monoHandler, const Core::Settings& settings,
                         AppTracking::AppTrackingManager& appTrackingManager,
                         AppGroup::AppGroupManager& appGroupManager)
    : ManagerBase(monoHandler, settings),
      _appTrackingManager(appTrackingManager),
      _appGroupManager(appGroupManager) {
  SetInitializeTime(ManagerInitializeTime::SDKInitialize, -1.0f);
  privacyPolicyPanelPrefab = settings.PrivacyPolicyPanelPrefab;
  gdprPlatform = GenericUtilities::CreateInstanceFromTypeName<GDPRPlatformBase>(
      settings.GDPRPlatformTypeName, DummyPlatformTypeName, PlatformHost(monoHandler),
      PlatformSettings(settings));
  if (gdprPlatform) {
    // Subscribed before Initialize starts the platform, so an answer given during its start is not
    // missed.
    gdprPlatform->OnGDPRComplianceResult.Add(
        [this](GDPRComplianceResult r) { GdprPlatformOnGdprComplianceResult(r); });
  } else {
    SDKLog::Error(kNoPlatform, kConstructorTag);
  }
  // Building this text reads the consent status, and with it usually the app-group store, so the
  // app-group manager must already be usable when this constructor runs. With Info logging off the
  // read is skipped.
  if (SDKLog::IsEnabled(LogLevel::Info))
    SDKLog::Info(fmt::format(fmt::runtime(kCreated), ToString(GDPRConsentStatus())), kConstructorTag);
}

GDPRManager::~GDPRManager() = default;

void GDPRManager::Initialize(bool, bool, engine::DateTime) {
  // With a known status this raises OnConsentCheckFinished before the platform is initialized; the
  // platform is then started all the same.
  StartConsentCheck();
  if (gdprPlatform) gdprPlatform->Initialize();
}

std::optional<ConsentStatus> GDPRManager::AppGroupConsentStatus() const {
  const std::optional<std::string> text = _appGroupManager.GetValue(ConsentStatusPrefsKey);
  // A missing or empty text is the normal case of no shared status, so it falls back to the local
  // value without an error.
  if (!text || text->empty()) return std::nullopt;
  const std::optional<int32_t> n = engine::ParseInt32(*text);
  // The text "2" gives Accepted. The text "7" parses but is out of range, and "abc" does not
  // parse; both are reported below and count as no shared status.
  if (n && IsStatusNumber(*n)) return static_cast<ConsentStatus>(*n);
  // Other apps of the publisher write this text: a foreign or damaged one is not ours to trust.
  if (!_reportedUnreadableAppGroup) SDKLog::Error(kUnreadableAppGroup, kStatusTag);
  // The status is read many times, so the error is logged once per manager. The flag is mutable
  // because the readers are const.
  _reportedUnreadableAppGroup = true;
  return std::nullopt;
}

ConsentStatus GDPRManager::GDPRConsentStatus() const {
  // Comes before both stores, so no stored answer is consulted while this setting is on.
  if (Settings().DiscardConsentPanel) return ConsentStatus::Accepted;
  // The test is on the optional, not on the status: a shared text "0" is a valid None and wins
  // over a local Accepted.
  if (const auto shared = AppGroupConsentStatus()) return *shared;
  const int32_t local = engine::PlayerPrefs::GetInt(ConsentStatusPrefsKey, 0);
  if (IsStatusNumber(local)) return static_cast<ConsentStatus>(local);
  if (!_reportedUnreadableLocal)
    SDKLog::Warning(fmt::format(fmt::runtime(kUnreadableLocal), local), kStatusTag);
  _reportedUnreadableLocal = true;
  return ConsentStatus::None;
}

void GDPRManager::SetGDPRConsentStatus(ConsentStatus status) {
  const int32_t number = static_cast<int32_t>(status);
  // Written as decimal text, for example "2" for Accepted, which is the form AppGroupConsentStatus
  // parses.
  _appGroupManager.SetValue(ConsentStatusPrefsKey, std::to_string(number));
  engine::PlayerPrefs::SetInt(ConsentStatusPrefsKey, number);
  // Raised after both writes and on every call, even when the status is the same as before; a
  // caller that wants to report only changes must compare first, as
  // PrivacyPolicyPanel_OnPanelClosed does.
  OnConsentStatusChanged.Invoke(status);
}

ConsentStatus GDPRManager::CombineConsent(ConsentStatus consent, ATTStatus att) {
  // A refusal on either side wins, whatever the other side says: Accepted with Denied gives
  // Rejected.
  if (consent == ConsentStatus::Rejected || att == ATTStatus::Restricted || att == ATTStatus::Denied)
    return ConsentStatus::Rejected;
  switch (att) {
    // With no permission answer to take into account, the consent status stands alone.
    case ATTStatus::NotAvailable: return consent;
    // The permission question is still open, so even an Accepted consent reads as undecided.
    case ATTStatus::NotDetermined: return ConsentStatus::None;
    case ATTStatus::Authorized:
      // Permission does not replace a missing consent: None stays None. NotRequired with
      // Authorized becomes Accepted.
      return consent == ConsentStatus::None ? ConsentStatus::None : ConsentStatus::Accepted;
    // Restricted and Denied have returned above, so this catches only numbers outside the enum and
    // treats them as a refusal.
    default: return ConsentStatus::Rejected;
  }
}

ConsentStatus GDPRManager::FinalConsentStatus() const {
  return CombineConsent(GDPRConsentStatus(), _attConsentStatus);
}

void GDPRManager::GdprPlatformOnGdprComplianceResult(GDPRComplianceResult result) {
  if (SDKLog::IsEnabled(LogLevel::Info))
    SDKLog::Info(fmt::format(fmt::runtime(kComplianceResult), GenericUtilities::FullTypeName(*gdprPlatform),
                             ToString(result)),
                 kComplianceTag);
  // The answer is only recorded here; ConsentCheckRoutine acts on it when its wait sees the flag.
  // Nothing in this class clears the flag, so a later check uses the recorded answer without
  // waiting.
  complianceResultReady = true;
  complianceResult = result;
}

void GDPRManager::StartConsentCheck() {
  SDKLog::Info(kStarting, kStartingTag);
  // Makes FinalConsentStatus below return the plain consent status. Without the reset, an earlier
  // Denied would read as Rejected and end the check before the user was asked for consent.
  _attConsentStatus = ATTStatus::NotAvailable;
  // Anything but None counts as an answer, Rejected included, so a user who refused is not asked
  // again by this check.
  if (FinalConsentStatus() != ConsentStatus::None || Settings().DiscardConsentPanel) {
    OnConsentCheckFinished.Invoke();
    return;
  }
  engine::StartRoutine(&MonoHandler(), ConsentCheckRoutine());
}

engine::Routine GDPRManager::ConsentCheckRoutine() {
  SDKLog::Info(kWaiting, kWaitingTag);
  // There is no timeout. If no platform was created, nothing sets the flag and the check does not
  // finish, as the constructor's error says.
  co_yield engine::WaitUntil([this] { return complianceResultReady; });
  if (complianceResult == GDPRComplianceResult::Applies) {
    GDPRConsentResultRequired(GDPRConsentRequirmentReason::UserCountryObligation);
    co_return;  // the check finishes when the panel closes
  }
  // Unknown is stored as None, which leaves the question open for the next check, while
  // NotRequired lets later checks end at once.
  SetGDPRConsentStatus(complianceResult == GDPRComplianceResult::DoesNotApply ? ConsentStatus::NotRequired
                                                                              : ConsentStatus::None);
  OnConsentCheckFinished.Invoke();
}

void GDPRManager::ShowGDPRConsentPanel() {
  // Opens the panel whatever the stored status or the compliance result is; the reason only
  // reaches the listeners of OnGDPRConsentPanelShown.
  GDPRConsentResultRequired(GDPRConsentRequirmentReason::UserInGameRequest);
}

void GDPRManager::GDPRConsentResultRequired(GDPRConsentRequirmentReason reason) {
  // One panel at a time: a request made while one is open is dropped without an event. Closing the
  // panel resets the reference and allows the next.
  if (privacyPolicyPanelInstance) return;
  engine::GameObject* root =
      engine::Templates::Instantiate(privacyPolicyPanelPrefab, &MonoHandler().gameObject());
  PrivacyPolicyPanel* panel = root ? root->GetComponentInChildren<PrivacyPolicyPanel>(true) : nullptr;
  if (!panel) {
    SDKLog::Error(fmt::format(fmt::runtime(kNoPanel), privacyPolicyPanelPrefab), kPanelTag);
    // Removes the useless object instead of leaving it under the host. The instance reference is
    // still unset, so a later request can try again.
    if (root) engine::Destroy(root);
    return;
  }
  privacyPolicyPanelInstance = panel;
  // Connected before the shown event goes out, so a listener that closes the panel straight away
  // still reaches the handler here.
  panel->OnPanelClosed.Add([this](bool accepted) { PrivacyPolicyPanel_OnPanelClosed(accepted); });
  panel->OnTermsOfUseRequested.Add([this] { OpenTermsOfUsePage(); });
  panel->OnPrivacyPolicyRequested.Add([this] { OpenPrivacyPolicyPage(); });
  OnGDPRConsentPanelShown.Invoke(reason);
  SDKLog::Info(kPanelCreated, kPanelTag);
}

void GDPRManager::PrivacyPolicyPanel_OnPanelClosed(bool accepted) {
  if (SDKLog::IsEnabled(LogLevel::Info))
    SDKLog::Info(fmt::format(fmt::runtime(kPanelClosed), engine::ToInvariant(accepted)), kPanelClosedTag);
  const ConsentStatus newStatus = accepted ? ConsentStatus::Accepted : ConsentStatus::Rejected;
  // Released before the events, so a listener of OnGDPRConsentPanelClosed can already ask for a
  // new panel.
  privacyPolicyPanelInstance.Reset();
  OnGDPRConsentPanelClosed.Invoke(accepted);
  // While the status is None either answer differs, so the check goes on to finish. Accepting
  // again after Accepted stops here, with only the closed event raised.
  if (GDPRConsentStatus() == newStatus) return;  // the same answer again: not reported again
  SetGDPRConsentStatus(newStatus);
  OnConsentCheckFinished.Invoke();
}

void GDPRManager::OpenPage(const std::string& url, std::string_view tag) {
  if (url.empty()) return;
  if (!IsWebPage(url)) {
    SDKLog::Error(kRefusedURL, tag);
    return;
  }
  engine::LinkOpener::Current().Open(url);
}

void GDPRManager::OpenPrivacyPolicyPage() {
  OpenPage(Settings().SDKConfigs.PrivacyPolicyURL, "OpenPrivacyPolicyPage");
}

void GDPRManager::OpenTermsOfUsePage() {
  OpenPage(Settings().SDKConfigs.TermsOfUseURL, "OpenTermsOfUsePage");
}

void GDPRManager::RequestATTConsent() {
  SDKLog::Info(kRequestingATT, kRequestingATTTag);
  // Without a tracking platform the callback runs inside this call with NotAvailable. It holds a
  // plain this, so the manager must still exist when a later answer arrives.
  _appTrackingManager.ShowATTDialogOrGetStatus([this](ATTStatus status) { NativeATTDialogResult(status); });
}

void GDPRManager::NativeATTDialogResult(ATTStatus status) {
  if (SDKLog::IsEnabled(LogLevel::Info))
    SDKLog::Info(fmt::format(fmt::runtime(kATTResult), AppTracking::ToString(status)), kATTResultTag);
  // Set before the events, so listeners that call FinalConsentStatus get the combined result. It
  // is kept in memory only and is not written to either store.
  _attConsentStatus = status;
  OnATTDialogResult.Invoke(status);
  // The finished event can therefore come more than once in a session, for example after the panel
  // and again after the permission answer.
  OnConsentCheckFinished.Invoke();
}

}  // namespace Orvane::MarketingSDK::Core::GDPR
