#include "app/player/sdk_debug_page.h"

#include <imgui.h>

#include "app/player/sdk_status.h"

namespace app {

namespace {
const char* YesNo(bool value) { return value ? "yes" : "no"; }
}  // namespace

void SdkDebugPage::Draw() const {
  const SdkStatus status = SdkStatus::Read();
  if (!status.running) {
    ImGui::TextDisabled("The marketing SDK is not running (no settings asset, or it failed to start).");
  } else {
    for (const auto& m : status.managers)
      ImGui::BulletText("%s: %s, %s, platform %s", m.name.c_str(), m.startMoment.c_str(),
                        m.initialized ? (*m.initialized ? "initialized" : "not initialized") : "no readiness",
                        m.platform.empty() ? "none" : m.platform.c_str());
    ImGui::Text("consent %s (final %s)", status.consentStatus.c_str(), status.finalConsentStatus.c_str());
    ImGui::Text("remote config fetched %s, loading completed %s", YesNo(status.remoteFetched),
                YesNo(status.loadingCompleted));
    ImGui::Text("interstitial cooldown left %.1f s", status.interstitialCooldownLeft);
    for (const auto& a : status.analytics)
      ImGui::BulletText("analytics %s: %s", a.id.c_str(), a.initialized ? "initialized" : "not initialized");
  }
  if (ImGui::TreeNode("Last SDK log lines")) {
    for (const auto& line : _log.lines()) ImGui::TextUnformatted(line.c_str());
    ImGui::TreePop();
  }
}

}  // namespace app
