/*
 * Forwards to the owning object, so both calls need an attached component.
 */
#include "engine/core/component.h"

#include "engine/core/game_object.h"

namespace engine {

Transform& Component::transform() const { return _gameObject->transform(); }
World& Component::world() const { return _gameObject->world(); }

}  // namespace engine
