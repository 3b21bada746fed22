#pragma once
// The looping emoji animations of the result panels, as timelines of scaled seconds:
//   Happy (2 s a loop): 0-0.5 s up 100 (InOutQuad); 0.5-1.5 s a punch of 30 degrees about z
//     (vibrato 7, elasticity 1: a sine of 3.5 periods whose amplitude falls linearly to 0);
//     0.5-1.0 s scale to 1.3 and 1.0-1.5 s back to 1 (OutQuad); 1.5-2 s down again (InOutQuad).
//   Sad (3 s a loop): 0-1.5 s up 100, 1.5-3 s down again (InOutQuad).
// Every loop starts from the resting pose.
#include "engine/math/vector.h"

namespace engine {
class Transform;
}

namespace UI::Panels {

class EmojiSequence {
 public:
  enum class Kind { Happy, Sad };

  struct Pose {
    engine::Vector3 localPosition{0.0f};
    float rotationZ = 0.0f;  // degrees
    float scale = 1.0f;
  };

  // The pose at time seconds into the animation of kind, resting at start.
  static Pose Evaluate(Kind kind, engine::Vector3 start, float time);

  // Starts looping from the resting pose.
  void Play(Kind kind, engine::Vector3 start);
  // Stops where it is; the caller puts the emoji back.
  void Kill() { _playing = false; }
  bool IsPlaying() const { return _playing; }
  // Advances by dt scaled seconds and poses transform.
  void Step(float dt, engine::Transform& transform);

 private:
  Kind _kind = Kind::Happy;
  engine::Vector3 _start{0.0f};
  float _time = 0.0f;
  bool _playing = false;
};

}  // namespace UI::Panels
