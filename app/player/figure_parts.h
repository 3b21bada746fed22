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

// The body width of a standard build (its renderer's authored x scale).
inline constexpr float kStandardFigureWidth = 0.6f;

// The figure a renderer stands for this frame: its parts in the space of its animator's object
// (root gets that object's matrix); false when the renderer is drawn as its own mesh.
bool PosedFigure(const engine::Renderer& renderer, std::vector<FigurePart>& parts, engine::Matrix4x4& root);

class FigureParts {
 public:
  bool operator()(const engine::Renderer& renderer, std::vector<engine::MeshPart>& out) const;

 private:
  mutable std::vector<FigurePart> _scratch;  // reused from frame to frame
};

}  // namespace app
