#pragma once
// The shell's calls into the marketing SDK, the performance test and the confetti. Every SDK
// call goes through the SDK's static accessors; when the SDK is absent (no settings asset, or
// it failed to start) the call is skipped and the shell's flow goes on: remote config then
// counts as not fetched, so loading still ends after its one extension. Each kind of skipped
// call is logged once per run (the hooks live as long as the game manager), not at every Done.
#include <set>
#include <string_view>

#include "game/shell_hooks.h"

namespace Orvane::Utility::GenericUtilities {
class DynamicSettings;
}

class SdkShellHooks final : public ShellHooks {
 public:
  bool IsRemoteFetched() override;
  // Subscribes the shadow switch to the performance test's verdict.
  void OnGameManagerStarted(GameManager& manager) override;
  // Tells the SDK that loading is over, then asks the performance test for its stored verdict.
  void OnLoadingCompleted(GameManager& manager) override;
  // Requests one interstitial, without a callback.
  void OnFullyFinishGameplay(GameManager& manager) override;
  void OpenTermsOfUsePage() override;
  void OpenPrivacyPolicyPage() override;
  void OnSuccessPanelShown(UI::Panels::FinishSuccessPanel& panel) override;
  void OnSuccessPanelHidden(UI::Panels::FinishSuccessPanel& panel) override;

  // A failed verdict switches shadow rendering off; a passed one changes nothing.
  static void DynamicSettings_OnTestFinished(bool testPassed);

 private:
  // The accessor's manager, or null after logging (the first time) that this call is skipped.
  template <class Manager>
  Manager* Sdk(Manager* manager, std::string_view call);

  std::set<std::string_view> _skipped;  // call names are literals
  static Orvane::Utility::GenericUtilities::DynamicSettings* PerformanceTest(GameManager& manager,
                                                                             std::string_view operation);
};
