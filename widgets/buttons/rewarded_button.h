#pragma once
// The rewarded-ad button: a GenericButton whose ShinyEffectForUGUI (on the same object) sweeps
// across it once every two seconds, and rests at its start while the button is disabled.
#include "engine/core/ref.h"
#include "widgets/buttons/generic_button.h"

namespace Orvane::UI::Widgets {

class ShinyEffectForUGUI;

class RewardedButton : public GenericButton {
 public:
  static constexpr float ShinyEffectSpeed = 0.5f;  // sweeps per second

 protected:
  void Start() override;
  void Update() override;

 private:
  engine::Ref<ShinyEffectForUGUI> _shinyEffect;
};

}  // namespace Orvane::UI::Widgets
