#pragma once
// The scene renderer's parts hook for the game's figures: a renderer whose parent has an
// animator playing a figure clip is drawn as that jointed figure, posed from the animator and
// built by the renderer's authored scale (0.6 wide is the standard build; the height scales it).
#include <vector>

#include "app/player/figure_pose.h"
#include "engine/backend/sdl/gl_scene_renderer.h"

namespace engine {
class Renderer;
}

namespace app {

class FigureParts {
 public:
  bool operator()(const engine::Renderer& renderer, std::vector<engine::MeshPart>& out) const;

 private:
  mutable std::vector<FigurePart> _scratch;  // reused from frame to frame
};

}  // namespace app
