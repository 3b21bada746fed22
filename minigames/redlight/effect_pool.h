#pragma once
// Shot effects reused instead of built for every shot: a copy disables itself once its particles
// are gone and is woken for a later shot. Copies live under their holder and die with it, so a
// race builds only as many as it ever shows at once.
#include <cstddef>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"

namespace MiniGames::RedLight::Scripts {

class EffectPool {
 public:
  std::string prefab;  // effect template

  // A copy under holder, playing from its start: a finished one woken again, else a new one
  // (null when the template does not build). Place it before the next frame's simulation.
  engine::GameObject* Spawn(engine::GameObject& holder);
  // Makes room for this many copies (the list, not the objects).
  void Reserve(size_t copies) { _copies.reserve(copies); }
  // Copies alive, playing or waiting.
  size_t size() const;

 private:
  engine::GameObject* Create(engine::GameObject& holder);

  std::vector<engine::Ref<engine::GameObject>> _copies;
};

}  // namespace MiniGames::RedLight::Scripts
