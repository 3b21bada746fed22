#include "marketing_sdk/core/consent/privacy_policy_panel.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/services/application.h"

namespace Orvane::MarketingSDK::Core::GDPR {

std::string PrivacyPolicyPanel::TitleFor(const std::string& productName) {
  return std::string(TitlePrefix) + productName;
}

void PrivacyPolicyPanel::Awake() { _title = TitleFor(engine::Application::Current().productName()); }

void PrivacyPolicyPanel::Close(bool accepted) {
  if (_closed) return;  // a second press while the object waits for its destruction
  _closed = true;
  OnPanelClosed.Invoke(accepted);
  OnPanelClosed.Clear();
  OnTermsOfUseRequested.Clear();
  OnPrivacyPolicyRequested.Clear();
  engine::Destroy(&gameObject());
}

}  // namespace Orvane::MarketingSDK::Core::GDPR
