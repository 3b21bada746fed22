/*
 * Connects the buttons of both panels to one shared set of handlers when the object awakes, then
 * turns the first accept or reject into a single OnPanelClosed call that carries the answer. The
 * link buttons raise their events and leave the panel open, so a user can read the terms before
 * answering.
 */
#include "marketing_sdk/core/consent/privacy_policy_panel.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/services/application.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace Orvane::MarketingSDK::Core::GDPR {

std::string PrivacyPolicyPanel::TitleFor(const std::string& productName) {
  return std::string(TitlePrefix) + productName;
}

void PrivacyPolicyPanel::Awake() {
  if (titleText) titleText->SetText(TitleFor(engine::Application::Current().productName()));
  if (mainPanel) mainPanel->gameObject().SetActive(true);
  if (secondChancePanel) secondChancePanel->gameObject().SetActive(false);
  Bind(mainPanelAcceptButton, &PrivacyPolicyPanel::Accept);
  Bind(secondChancePanelAcceptButton, &PrivacyPolicyPanel::Accept);
  Bind(mainPanelRejectButton, &PrivacyPolicyPanel::Reject);
  Bind(secondChancePanelRejectButton, &PrivacyPolicyPanel::Reject);
  Bind(mainPanelTermsOfUseButton, &PrivacyPolicyPanel::TermsOfUse);
  Bind(secondChancePanelTermsOfUseButton, &PrivacyPolicyPanel::TermsOfUse);
  Bind(mainPanelPrivacyPolicyButton, &PrivacyPolicyPanel::PrivacyPolicy);
  Bind(secondChancePanelPrivacyPolicyButton, &PrivacyPolicyPanel::PrivacyPolicy);
}

// A reference left empty is skipped, so a layout may leave out a button without breaking the
// others.
void PrivacyPolicyPanel::Bind(const engine::Ref<engine::Button>& button,
                              void (PrivacyPolicyPanel::*handler)()) {
  if (button) button->onClick.Add(this, handler);
}

void PrivacyPolicyPanel::Close(bool accepted) {
  if (_closed) return;  // a second press while the object waits for its destruction
  // Set before the event goes out, so a subscriber that calls Accept or Reject from its handler
  // returns at once instead of raising the event again.
  _closed = true;
  OnPanelClosed.Invoke(accepted);
  OnPanelClosed.Clear();
  OnTermsOfUseRequested.Clear();
  OnPrivacyPolicyRequested.Clear();
  engine::Destroy(&gameObject());
}

}  // namespace Orvane::MarketingSDK::Core::GDPR
