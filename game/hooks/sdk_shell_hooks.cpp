/*
 * Forwards the shell's events to the SDK managers, the performance test and the success panel's
 * confetti. Each function looks up its target at the moment of the call and does nothing more than
 * log when it is null, so callers need no checks. The test's verdict comes back through the
 * listener added in OnGameManagerStarted.
 */
#include "game/hooks/sdk_shell_hooks.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/services/quality_settings.h"
#include "game/game_manager.h"
#include "game/remote_configs.h"
#include "game/ui/panels/finish_success_panel.h"
#include "marketing_sdk/core/ads/ad_manager.h"
#include "marketing_sdk/core/consent/gdpr_manager.h"
#include "marketing_sdk/core/marketing_sdk.h"
#include "marketing_sdk/core/remote_config/remote_config_manager.h"
#include "utilities/dynamic_settings.h"
#include "widgets/particles/ui_particle_effect.h"

namespace {

using Orvane::MarketingSDK::Core::MarketingSDK;
using Orvane::UI::Widgets::UIParticleEffect;
using Orvane::Utility::GenericUtilities::DynamicSettings;

// A missing slot object and a slot without the component both end in null and the same message.
UIParticleEffect* Confetti(UI::Panels::FinishSuccessPanel& panel, std::string_view operation) {
  engine::GameObject* slot = panel.confettiEffect.get();
  UIParticleEffect* effect = slot ? slot->GetComponent<UIParticleEffect>() : nullptr;
  if (!effect) engine::Log::Error("ShellHooks.{}: the success panel has no confetti effect", operation);
  return effect;
}

}  // namespace

// insert reports true only for a new name, so each call text is logged once. The set stores views,
// not copies, so the text must outlive the hooks, as string literals do.
template <class Manager>
Manager* SdkShellHooks::Sdk(Manager* manager, std::string_view call) {
  if (!manager && _skipped.insert(call).second)
    engine::Log::Error("ShellHooks: the marketing SDK is not running; skipped {}", call);
  return manager;
}

DynamicSettings* SdkShellHooks::PerformanceTest(GameManager& manager, std::string_view operation) {
  // The manager holds the test as a plain Behaviour, so the cast finds its real type; an unset
  // reference and another type both give null.
  auto* test = dynamic_cast<DynamicSettings*>(manager.dynamicSettings.get());
  if (!test) engine::Log::Error("ShellHooks.{}: the game manager has no performance test", operation);
  return test;
}

bool SdkShellHooks::IsRemoteFetched() {
  auto* remote = Sdk(MarketingSDK::RemoteConfig(), "RemoteConfig.IsRemoteFetched (counts as not fetched)");
  return remote && remote->IsRemoteFetched();
}

void SdkShellHooks::OnGameManagerStarted(GameManager& manager) {
  // Subscribing here, before OnLoadingCompleted calls Initialize, ensures that a verdict raised
  // during Initialize is heard.
  if (DynamicSettings* test = PerformanceTest(manager, "OnGameManagerStarted"))
    test->OnTestFinished.Add(&SdkShellHooks::DynamicSettings_OnTestFinished, &manager);
}

void SdkShellHooks::OnLoadingCompleted(GameManager& manager) {
  // The SDK and the test are checked separately, so the absence of one does not hold back the
  // other.
  if (auto* remote = Sdk(MarketingSDK::RemoteConfig(), "RemoteConfig.SetLoadingCompleted"))
    remote->SetLoadingCompleted();
  if (DynamicSettings* test = PerformanceTest(manager, "OnLoadingCompleted"))
    test->Initialize(RemoteConfigs::PerformanceMinFPS, 0.0f);
}

void SdkShellHooks::OnFullyFinishGameplay(GameManager&) {
  // The game manager changes to Menu right after this returns, whether or not an ad could be
  // requested.
  if (auto* ads = Sdk(MarketingSDK::Ads(), "Ads.ShowInterstitial")) ads->ShowInterstitial();
}

void SdkShellHooks::OpenTermsOfUsePage() {
  if (auto* gdpr = Sdk(MarketingSDK::GdprManager(), "GdprManager.OpenTermsOfUsePage"))
    gdpr->OpenTermsOfUsePage();
}

void SdkShellHooks::OpenPrivacyPolicyPage() {
  if (auto* gdpr = Sdk(MarketingSDK::GdprManager(), "GdprManager.OpenPrivacyPolicyPage"))
    gdpr->OpenPrivacyPolicyPage();
}

void SdkShellHooks::OnSuccessPanelShown(UI::Panels::FinishSuccessPanel& panel) {
  if (UIParticleEffect* confetti = Confetti(panel, "OnSuccessPanelShown")) confetti->Play();
}

void SdkShellHooks::OnSuccessPanelHidden(UI::Panels::FinishSuccessPanel& panel) {
  if (UIParticleEffect* confetti = Confetti(panel, "OnSuccessPanelHidden")) confetti->Stop();
}

void SdkShellHooks::DynamicSettings_OnTestFinished(bool testPassed) {
  // Works in one direction: no hook switches shadows on again after a failed verdict.
  if (!testPassed) engine::QualitySettings::SetShadows(engine::ShadowQuality::Disable);
}
