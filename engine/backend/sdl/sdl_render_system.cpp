/*
 * Forwards the render phase to the backend, which draws this world.
 */
#include "engine/backend/sdl/sdl_render_system.h"

#include "engine/backend/sdl/sdl_backend.h"

namespace engine {

void SdlRenderSystem::Render() { _backend.DrawFrame(_world); }

}  // namespace engine
