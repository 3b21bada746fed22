#include "widgets/buttons/rewarded_button.h"

#include "engine/core/game_object.h"
#include "widgets/effects/shiny_effect_for_ugui.h"

namespace Orvane::UI::Widgets {

void RewardedButton::Start() { _shinyEffect = GetComponent<ShinyEffectForUGUI>(); }

void RewardedButton::Update() {
  StepPressScale();
  if (!_shinyEffect) return;
  const bool disabled = currentSelectionState() == engine::SelectionState::Disabled;
  // Disabled, the location is -1, which the setter clamps to the start.
  _shinyEffect->SetLocation(
      disabled
          ? -1.0f
          : engine::Repeat(_shinyEffect->location() + engine::Time::DeltaTime() * ShinyEffectSpeed, 1.0f));
}

}  // namespace Orvane::UI::Widgets
