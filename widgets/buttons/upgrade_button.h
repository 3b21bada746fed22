#pragma once
// An upgrade offer: a title, a price with its currency icon, and a disabled look (the button not
// interactable, both icons swapped for their disabled sprites) while it cannot be bought.
#include <memory>
#include <string_view>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"

namespace engine {
class Button;
class Image;
class Sprite;
class Text;
}  // namespace engine

namespace Orvane::UI::Widgets {

class UpgradeButton : public engine::Behaviour {
 public:
  engine::Ref<engine::Button> button;
  engine::Ref<engine::Text> titleText;
  engine::Ref<engine::Text> currencyText;
  engine::Ref<engine::Image> upgradeIconImage;
  engine::Ref<engine::Image> currencyIconImage;
  std::shared_ptr<engine::Sprite> upgradeIconDisabledSprite;
  std::shared_ptr<engine::Sprite> currencyIconDisabledSprite;

  bool IsEnabled() const { return _isEnabled; }
  // The price in plain decimal ("1500").
  void SetCurrency(int32_t currencyAmount);
  void SetTitleText(std::string_view text);
  void SetEnabled(bool enabled);

 protected:
  void Awake() override;

 private:
  bool _isEnabled = false;
  std::shared_ptr<engine::Sprite> _upgradeIconOriginalSprite, _currencyIconOriginalSprite;
};

}  // namespace Orvane::UI::Widgets
