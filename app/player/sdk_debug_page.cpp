/*
 * Shows the marketing SDK's state as Dear ImGui text. Draw() takes one fresh SdkStatus snapshot
 * per call, prints its parts in turn, and then adds the log lines gathered by the page's
 * SdkLogHistory. Apart from that history, the page keeps nothing between frames.
 */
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
    // Readiness has three outcomes: an unset optional prints "no readiness", which differs from a
    // platform that reports false.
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
  // The outbox stands outside the running check because SdkStatus::Read() fills it even when no
  // SDK is live.
  const auto& outbox = status.outbox;
  if (!outbox.inUse) {
    ImGui::TextDisabled("Outbox: no local service used (the platforms of these settings send nothing).");
  } else {
    ImGui::Text("Outbox %s: %lld events", outbox.file.empty() ? "(in memory)" : outbox.file.c_str(),
                static_cast<long long>(outbox.count));
    for (const auto& [service, count] : outbox.perService)
      ImGui::BulletText("%s: %lld", service.c_str(), static_cast<long long>(count));
    // TreePop() must be called just when the node is open, so it stays inside the if.
    if (ImGui::TreeNodeEx("Last outbox events", ImGuiTreeNodeFlags_DefaultOpen)) {
      for (const auto& e : outbox.last)
        ImGui::Text("%s  %s %s %s %s", e.time.c_str(), e.service.c_str(), e.kind.c_str(), e.name.c_str(),
                    e.parameters.c_str());
      ImGui::TreePop();
    }
  }
  if (ImGui::TreeNode("Last SDK log lines")) {
    // Log text may hold a % sign; TextUnformatted() prints it without reading it as a format
    // string.
    for (const auto& line : _log.lines()) ImGui::TextUnformatted(line.c_str());
    ImGui::TreePop();
  }
}

}  // namespace app
