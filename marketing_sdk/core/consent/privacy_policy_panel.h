#pragma once
// The privacy-policy panel: a title with the product name, accept and reject buttons, and
// terms-of-use and privacy-policy links, on a main panel and on a second-chance panel (which is
// never shown: a reject on the main panel closes at once). Closing raises OnPanelClosed, drops
// every subscriber of the panel's events and destroys the panel's object.
#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"

namespace engine {
class Button;
class RectTransform;
class Text;
}  // namespace engine

namespace Orvane::MarketingSDK::Core::GDPR {

class PrivacyPolicyPanel : public engine::Behaviour {
 public:
  static constexpr std::string_view TitlePrefix = "Thanks for Playing\n";

  // The title the panel shows for this product name.
  static std::string TitleFor(const std::string& productName);

  engine::Ref<engine::RectTransform> mainPanel;
  engine::Ref<engine::Text> titleText;
  engine::Ref<engine::Button> mainPanelRejectButton;
  engine::Ref<engine::Button> mainPanelAcceptButton;
  engine::Ref<engine::Button> mainPanelTermsOfUseButton;
  engine::Ref<engine::Button> mainPanelPrivacyPolicyButton;
  engine::Ref<engine::RectTransform> secondChancePanel;
  engine::Ref<engine::Button> secondChancePanelRejectButton;
  engine::Ref<engine::Button> secondChancePanelAcceptButton;
  engine::Ref<engine::Button> secondChancePanelTermsOfUseButton;
  engine::Ref<engine::Button> secondChancePanelPrivacyPolicyButton;

  engine::Event<bool> OnPanelClosed;  // accepted
  engine::Event<> OnTermsOfUseRequested;
  engine::Event<> OnPrivacyPolicyRequested;

  void Accept() { Close(true); }
  void Reject() { Close(false); }

 protected:
  void Awake() override;

 private:
  void Bind(const engine::Ref<engine::Button>& button, void (PrivacyPolicyPanel::*handler)());
  void TermsOfUse() { OnTermsOfUseRequested.Invoke(); }
  void PrivacyPolicy() { OnPrivacyPolicyRequested.Invoke(); }
  void Close(bool accepted);

  bool _closed = false;
};

}  // namespace Orvane::MarketingSDK::Core::GDPR
