#pragma once
// A guard at the finish line: aims ("Shot") and relaxes ("Idle"); shots leave from its fire point.
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class Animator;
class GameObject;
}  // namespace engine

namespace MiniGames::RedLight::Scripts {

class PinkMan : public engine::Component {
 public:
  static constexpr const char* kShot = "Shot";
  static constexpr const char* kIdle = "Idle";

  engine::Ref<engine::Animator> animator;
  engine::Ref<engine::GameObject> firePoint;
};

}  // namespace MiniGames::RedLight::Scripts
