#pragma once
// The privacy-policy panel: a title with the product name, accept and reject buttons, and
// terms-of-use and privacy-policy links. Closing (accept or reject) raises OnPanelClosed, drops
// every subscriber of the panel's events and destroys the panel's object.
#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"

namespace Orvane::MarketingSDK::Core::GDPR {

class PrivacyPolicyPanel : public engine::Behaviour {
 public:
  static constexpr std::string_view TitlePrefix = "Thanks for Playing\n";

  // The title the panel shows for this product name.
  static std::string TitleFor(const std::string& productName);

  void Accept() { Close(true); }
  void Reject() { Close(false); }
  const std::string& Title() const { return _title; }
  bool IsSecondChanceShown() const { return false; }

  engine::Event<bool> OnPanelClosed;  // accepted
  engine::Event<> OnTermsOfUseRequested;
  engine::Event<> OnPrivacyPolicyRequested;

 protected:
  void Awake() override;

 private:
  void Close(bool accepted);

  std::string _title;
  bool _closed = false;
};

}  // namespace Orvane::MarketingSDK::Core::GDPR
