#pragma once
// The runners and guards drawn as jointed figures of primitive meshes, posed from their
// animators: the clip weights blend procedural clips (idles, a jog and a sprint cycle, falls, a
// cheering jump, a guard's aim), each at the normalised time of the state that plays it. The figure stands
// with its feet at the origin, facing +z, about 1.8 units tall at height scale 1.
#include <glm/mat4x4.hpp>
#include <string_view>
#include <vector>

#include "engine/math/vector.h"
#include "engine/scene/mesh.h"

namespace engine {
class AnimatorController;
struct AnimatorPose;
}  // namespace engine

namespace app {

// Joint angles in degrees; offsets in units.
struct FigurePose {
  float hipSwing = 0.0f;       // left leg forward (+), right leg back by the same
  float armSwing = 0.0f;       // right arm forward (+), left arm back by the same
  float armSpread = 8.0f;      // both arms out to the side; 180 is straight up
  float rightArmRaise = 0.0f;  // right arm forward and up (aiming), on top of the swing
  float lean = 0.0f;           // upper body forward about the hips
  float headYaw = 0.0f;        // head turned to the figure's left (+)
  float lift = 0.0f;           // the whole figure off the ground (bounce, jump)
  float fall = 0.0f;           // the whole figure tipped forward (+) or backward (-) about the feet
  float fallSide = 0.0f;       // and to its right (+) as it falls
};

struct FigurePart {
  engine::PrimitiveType shape;
  glm::mat4 local{1.0f};  // in the figure's space
};

// True when a clip of this name is one the figure knows.
bool IsFigureClip(std::string_view clip);
// The pose of one clip at normalised time t (loops repeat every 1).
FigurePose ClipPose(std::string_view clip, float t);
// The weighted blend of the pose's clips, each at the normalised time of the state that plays it
// (the next state's when the controller says it holds the clip, else the current one's).
FigurePose BlendPose(const engine::AnimatorPose& pose, const engine::AnimatorController* controller);
// The figure's parts posed; width scales the limbs' thickness, height the whole figure.
void BuildFigure(const FigurePose& pose, float width, float height, std::vector<FigurePart>& out);

}  // namespace app
