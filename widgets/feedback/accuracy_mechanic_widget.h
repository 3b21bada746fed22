#pragma once
// A timing bar: a pin sweeps back and forth over a GradientColorImage bar whose band is the
// target zone; each tap (primary button or first touch down) scores how close the pin was to the
// zone's centre, 0..1: full marks over the zone's solid share, falling linearly to 0 at its edge.
// Game clock.
#include "engine/core/behaviour.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/math/color.h"

namespace engine {
class Image;
}

namespace Orvane::UI::Widgets {

class GradientColorImage;

class AccuracyMechanicWidget : public engine::Behaviour {
 public:
  engine::Ref<GradientColorImage> gradientColorImage;
  engine::Ref<engine::Image> pinImage;
  engine::Color falseAreaColor{0.96f, 0.65f, 0.13f, 1.0f};
  engine::Color correctAreaColor{0.56f, 0.83f, 0.16f, 1.0f};
  float correctAreaPosition = 0.5f;  // the zone's centre along the bar
  float correctAreaWidth = 0.25f;
  float correctAreaSolidifyFactor = 0.0f;
  float pinLoopDuration = 2.0f;
  bool autoRandomPosition = false;

  engine::Event<float> OnUserClicked;

  // Places the zone so that it stays whole on the bar: position 0 puts it against the left end,
  // 1 against the right end.
  void SetCorrectAreaPosition(float position);
  void SetRandomCorrectAreaPosition();
  // The score of a tap with the pin at movementFactor (0 left end, 1 right end).
  float Score(float movementFactor) const;
  float lastMovementFactor() const { return _lastMovementFactor; }

 protected:
  void OnEnable() override;
  void Update() override;

 private:
  void RefreshBar();

  double _pinMovementTime = 0.0;
  float _lastMovementFactor = 0.5f;
};

}  // namespace Orvane::UI::Widgets
