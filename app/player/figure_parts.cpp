/*
 * Turns a renderer into the parts of a jointed figure when its parent's animator is playing a
 * figure clip. PosedFigure blends the pose and builds the parts in the animator's space; the hook
 * then carries them into the world with the root matrix.
 */
#include "app/player/figure_parts.h"

#include "engine/core/game_object.h"
#include "engine/scene/animator.h"
#include "engine/scene/renderer.h"

namespace app {
namespace {

// The animator that poses a renderer as a figure: on its parent, playing a clip a figure knows.
const engine::Animator* FigureAnimator(const engine::Renderer& r) {
  const engine::GameObject* parent = r.gameObject().parent();
  const auto* animator = parent ? parent->GetComponent<engine::Animator>() : nullptr;
  if (!animator || !animator->isActiveAndEnabled()) return nullptr;
  // One figure clip with some weight is enough, so a blend with other clips still counts as a
  // figure.
  for (const engine::ClipWeight& c : animator->pose().clips)
    if (c.weight > 0.0f && IsFigureClip(c.clip)) return animator;
  return nullptr;
}

}  // namespace

bool PosedFigure(const engine::Renderer& renderer, std::vector<FigurePart>& parts, engine::Matrix4x4& root) {
  const engine::Animator* animator = FigureAnimator(renderer);
  if (!animator) return false;
  const FigurePose pose = BlendPose(animator->pose(), animator->controller().get());
  const engine::Vector3 build = renderer.gameObject().transform().localScale();
  // An authored x scale of 0.9 gives a width factor of 1.5.
  BuildFigure(pose, build.x / kStandardFigureWidth, build.y, parts);
  root = animator->gameObject().transform().localToWorldMatrix();
  return true;
}

bool FigureParts::operator()(const engine::Renderer& renderer, std::vector<engine::MeshPart>& out) const {
  engine::Matrix4x4 root;
  // Nothing has been added to out at this point, so the caller can draw the plain mesh.
  if (!PosedFigure(renderer, _scratch, root)) return false;
  for (const FigurePart& part : _scratch) out.push_back({part.shape, root * part.local});
  return true;
}

}  // namespace app
