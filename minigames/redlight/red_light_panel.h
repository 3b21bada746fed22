#pragma once
// The race HUD inside the gameplay panel: the light indicator and the two texts the race writes;
// the warning before red (an amber "STOP!" badge over the indicator and a pulsing amber border
// round the screen, from the doll's turn until red), a brief tint of the screen's edges on each
// light change, and the tutorial's hint, shown from the start until the first red.
#include "engine/core/ref.h"
#include "engine/math/color.h"
#include "game/ui/panels/mini_game_panels.h"
#include "minigames/redlight/red_light_level_controller.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace UI::Panels {

class RedLightPanel : public MiniGameHud {
 public:
  using LightColor = MiniGames::RedLight::Scripts::RedLightLevelController::LightColor;

  static constexpr float kPulseRate = 3.0f;  // warning pulses per second
  static constexpr float kTintTime = 0.6f;   // seconds a light change's tint fades over
  static constexpr float kTintAlpha = 0.6f;  // the tint at the screen's edges as it begins
  static constexpr float kBadgePopTime = 0.15f;

  engine::Ref<engine::Text> infoText;
  engine::Ref<engine::Text> timeText;
  engine::Ref<engine::Image> greenLight;
  engine::Ref<engine::Image> redLight;
  engine::Ref<engine::GameObject> warningBadge;
  engine::Ref<engine::Image> warningBorder;
  engine::Ref<engine::Image> lightTint;
  engine::Ref<engine::GameObject> hint;
  engine::Color greenTint{0.2f, 0.9f, 0.35f, 1.0f}, redTint{0.95f, 0.1f, 0.1f, 1.0f};
  // The caption takes the light's colour.
  engine::Color greenCaption{0.45f, 0.95f, 0.5f, 1.0f}, redCaption{1.0f, 0.36f, 0.34f, 1.0f};

  // Binds the HUD to a new level: hands over the texts, follows its lights and warnings, and
  // shows the hint when the level is the tutorial.
  void Init(Level::LevelManager& level) override;
  // Shows the green picture exactly on green, the red one otherwise, colours the caption, and
  // tints the screen's edges on a change.
  void ChangeLight(LightColor light);
  // Shows or hides the warning before red.
  void ShowWarning(bool shown);
  bool IsWarningShown() const { return _warning; }
  // The tint's alpha at the edges now (0 when none shows).
  float tintAlpha() const;

 protected:
  void Update() override;

 private:
  void AnimateWarning(double now);
  void AnimateTint(double now);

  bool _warning = false;
  double _warningSince = 0.0;
  double _tintSince = -1.0;  // unscaled time of the last change; < 0: no tint
  bool _hasLight = false, _sawGreen = false;
  LightColor _light = LightColor::Red;
};

}  // namespace UI::Panels
