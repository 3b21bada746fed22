#pragma once
// Handle of a tween, a sequence or a delayed call in the current world's tween engine. It is a
// plain value, safe to keep and use after the tween ended: then every call does nothing and
// IsActive() is false. Settings chain: Tweens::Move(t, p, 1).SetEase(Ease::InOutQuad).SetDelay(2).
// Set duration, delay and loops before adding a tween to a sequence.
#include <cstdint>
#include <functional>
#include <string_view>

#include "engine/tween/ease.h"

namespace engine {

class Object;
class Transform;

enum class LoopType : uint8_t {
  Restart,      // each loop starts again from the start value
  Yoyo,         // every other loop plays backwards (back and forth)
  Incremental,  // each loop goes on from where the last ended by the same change
};

class Tween {
 public:
  Tween() = default;

  // Seconds before the tween starts; its start values are read when the delay is over.
  Tween& SetDelay(float seconds);
  Tween& SetEase(Ease ease);
  // By name ("InOutQuad"); an unknown name logs an error and keeps the ease.
  Tween& SetEase(std::string_view name);
  // Number of loops (-1: for ever; 0 counts as 1).
  Tween& SetLoops(int32_t loops, LoopType type = LoopType::Restart);
  // Unscaled time instead of scaled game time (keeps running at time scale 0).
  Tween& SetRealTime(bool realTime = true);
  // The object kill-by-target finds this tween by; the tween dies with it.
  Tween& SetTarget(const Object* target);
  Tween& SetTarget(const Transform& target);
  // With auto-kill off a finished tween stays (inactive) until killed.
  Tween& SetAutoKill(bool autoKill);
  // Runs once when the tween reaches its end (never on a kill without completion).
  Tween& OnComplete(std::function<void()> callback);
  // Runs when the tween dies: killed, or finished with auto-kill.
  Tween& OnKill(std::function<void()> callback);
  // Runs after every step that moved the tween.
  Tween& OnStep(std::function<void()> callback);

  // Kills the tween; with complete, it first jumps to its end and runs its completion.
  void Kill(bool complete = false);
  // Jumps to the end and completes (then dies unless auto-kill is off).
  void Complete();
  // Alive: not killed and (with auto-kill) not finished.
  bool IsActive() const;
  // Alive and still to reach its end.
  bool IsPlaying() const;
  // Seconds of one loop, delay excluded; withLoops: of all loops (infinite for ever).
  float Duration(bool withLoops = false) const;
  bool IsNull() const { return generation() == 0; }
  bool operator==(const Tween&) const = default;

  uint32_t index() const { return static_cast<uint32_t>(_bits); }
  uint32_t generation() const { return static_cast<uint32_t>(_bits >> 32); }
  Tween(uint32_t index, uint32_t generation) : _bits(uint64_t{generation} << 32 | index) {}

 private:
  // Index and generation in one word: written by one store, so a chained call reading the
  // handle straight back gets it forwarded instead of stalling.
  uint64_t _bits = 0;
};

}  // namespace engine
