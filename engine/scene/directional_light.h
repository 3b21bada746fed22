#pragma once
// Light from far away along its object's forward. Shadows are drawn only while both this light
// asks for them and QualitySettings has them on.
#include "engine/core/behaviour.h"
#include "engine/math/color.h"
#include "engine/math/vector.h"

namespace engine {

enum class LightShadows { None, Hard, Soft };

class DirectionalLight : public Behaviour {
 public:
  Color color = Colors::white;
  float intensity = 1.0f;
  LightShadows shadows = LightShadows::Soft;
  float shadowStrength = 1.0f;

  // The direction the light travels in (its forward).
  Vector3 direction() const;
  // Shadows asked for here and allowed by the quality settings.
  bool castsShadows() const;
  // The first enabled directional light, or null.
  static DirectionalLight* main();

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
