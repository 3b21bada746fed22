/*
 * Emits, moves and retires particles. Advance is the per-frame step: it turns elapsed time into a
 * span of emission for EmitOver, which emits the bursts and whole particles due in it through Emit
 * and Spawn, then SimulateParticles ages and moves the store, and Finish runs the stop action once
 * emission has ended and the store is empty. Play, Stop and Pause steer this through the _playing,
 * _emitting and _paused flags. While enabled, the system is listed in its world's SceneSystem,
 * which calls Advance.
 */
#include "engine/scene/particle_system.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/math/mathf.h"
#include "engine/scene/physics.h"
#include "engine/scene/scene_system.h"

namespace engine {

// Equal bounds return without a draw, so constants leave the seeded random sequence untouched.
float MinMaxFloat::Evaluate() const { return min == max ? min : Random::Range(min, max); }

void ParticleSystem::OnEnable() {
  if (SceneSystem* s = SceneSystem::Of(world())) s->particleSystems.Add(this);
  if (playOnAwake) Play(false);
}
void ParticleSystem::OnDisable() {
  if (SceneSystem* s = SceneSystem::Of(world())) s->particleSystems.Remove(this);
}

template <class F>
void ParticleSystem::ForSelfAndChildren(bool withChildren, F&& fn) {
  if (!withChildren) {
    fn(*this);
    return;
  }
  for (ParticleSystem* p : gameObject().GetComponentsInChildren<ParticleSystem>(true)) fn(*p);
}

void ParticleSystem::Play(bool withChildren) {
  ForSelfAndChildren(withChildren, [](ParticleSystem& p) {
    // Resuming keeps the clock and the emission carry; only a fresh start zeroes them.
    if (p._paused) {
      p._paused = false;
      return;
    }
    if (p._playing && p._emitting) return;
    if (p._particles.capacity() < static_cast<size_t>(p._maxParticles)) p._particles.reserve(p._maxParticles);
    p._playing = p._emitting = true;
    p._elapsed = 0.0f;
    p._emitCarry = 0.0f;
  });
}

void ParticleSystem::Stop(bool withChildren, ParticleStopBehavior behavior) {
  ForSelfAndChildren(withChildren, [behavior](ParticleSystem& p) {
    p._emitting = false;
    p._paused = false;
    if (behavior == ParticleStopBehavior::StopEmittingAndClear) p._particles.clear();
    // An empty system finishes here instead of waiting for the next Advance; the _playing test
    // keeps a repeated Stop from running the stop action again.
    if (p._playing && p._particles.empty()) p.Finish();
  });
}

void ParticleSystem::Pause(bool withChildren) {
  ForSelfAndChildren(withChildren, [](ParticleSystem& p) {
    if (p._playing) p._paused = true;
  });
}

void ParticleSystem::Clear(bool withChildren) {
  ForSelfAndChildren(withChildren, [](ParticleSystem& p) { p._particles.clear(); });
}

void ParticleSystem::Emit(int count) {
  // The cap is tested before each spawn, and particles over it are dropped, not postponed.
  for (int i = 0; i < count && particleCount() < _maxParticles; ++i) Spawn();
}

Vector3 ParticleSystem::WorldPosition(const Particle& p) const {
  return simulationSpace == ParticleSimulationSpace::World ? p.position
                                                           : transform().TransformPoint(p.position);
}

void ParticleSystem::Spawn() {
  Vector3 position(0.0f), direction = Vectors::forward;
  switch (shape) {
    case ParticleShape::Cone: {
      // One point in the unit disc sets both base position and tilt: the centre flies straight
      // along z, the rim leans out by the full angle. At 25 degrees a rim point (1, 0) gives the
      // direction (0.42, 0, 0.91).
      const Vector2 c = Random::InsideUnitCircle();
      const float a = Clamp(shapeAngle, 0.0f, 90.0f) * kDeg2Rad;
      position = Vector3(c * shapeRadius, 0.0f);
      direction = Normalized(Vector3(c * std::sin(a), std::cos(a)));
      break;
    }
    case ParticleShape::Sphere: {
      direction = Random::OnUnitSphere();
      // The cube root spreads births evenly through the volume: a draw of 0.125 lands at half the
      // radius, which encloses an eighth of the sphere.
      position = direction * (shapeRadius * std::cbrt(Random::Value()));
      break;
    }
    case ParticleShape::Box:
      position = {Random::Range(-0.5f, 0.5f) * shapeBoxSize.x, Random::Range(-0.5f, 0.5f) * shapeBoxSize.y,
                  Random::Range(-0.5f, 0.5f) * shapeBoxSize.z};
      break;
  }
  Particle p;
  p.lifetime = startLifetime.Evaluate();
  p.startSize = startSize.Evaluate();
  p.size = sizeOverLifetime ? p.startSize * sizeOverLifetimeStart : p.startSize;
  p.velocity = direction * startSpeed.Evaluate();
  if (simulationSpace == ParticleSimulationSpace::World) {
    // World particles are fixed in the world at birth, so moving the emitter later does not drag
    // them along.
    position = transform().TransformPoint(position);
    p.velocity = transform().TransformDirection(p.velocity);
  }
  p.position = position;
  p.startColor = startColor;
  p.color = colorOverLifetime ? startColor * colorOverLifetimeStart : startColor;
  // Dropping lifetimes of zero or less also keeps a zero out of the age / lifetime division in
  // SimulateParticles.
  if (p.lifetime > 0.0f) _particles.push_back(p);
}

// Spans are half open, from included and to excluded, so a burst on the border of two steps
// belongs to the later one.
void ParticleSystem::EmitOver(float from, float to) {
  // Times are seconds of emission (after the delay); the cycle restarts every duration.
  const float cycle = duration > 0.0f ? duration : 0.0f;
  if (!looping || cycle <= 0.0f) {
    // A single run is cut at its duration: with duration 5, a step from 4.9 to 5.2 emits for 0.1
    // s.
    const float end = std::min(to, cycle);
    if (end <= from) return;
    for (const ParticleBurst& b : bursts)
      if (b.time >= from && b.time < end) Emit(b.count);
    _emitCarry += std::max(rateOverTime, 0.0f) * (end - from);
  } else {
    float t = from;
    while (t < to) {
      // A step is split at cycle borders so bursts compare against cycle time: with duration 5, a
      // step from 4 to 6 covers 4 to 5, then 0 to 1 of the next cycle, where a burst at 0 fires
      // again.
      const float cycleStart = std::floor(t / cycle) * cycle;
      const float segmentEnd = std::min(to, cycleStart + cycle);
      for (const ParticleBurst& b : bursts)
        if (b.time >= t - cycleStart && b.time < segmentEnd - cycleStart) Emit(b.count);
      t = segmentEnd;
    }
    _emitCarry += std::max(rateOverTime, 0.0f) * (to - from);
  }
  // The fraction carries over between steps: at 10 a second and 0.016 s steps, each adds 0.16, so
  // the seventh reaches 1.12, emits one and keeps 0.12.
  const int whole = static_cast<int>(std::floor(_emitCarry));
  if (whole > 0) {
    _emitCarry -= static_cast<float>(whole);
    Emit(whole);
  }
}

void ParticleSystem::SimulateParticles(float dt) {
  Vector3 gravity = Physics::gravity() * gravityModifier;
  // Local velocities are in the emitter's axes, so gravity is turned into them to keep pulling
  // along its world direction.
  if (simulationSpace == ParticleSimulationSpace::Local)
    gravity = transform().InverseTransformDirection(gravity);
  for (size_t i = 0; i < _particles.size();) {
    Particle& p = _particles[i];
    p.age += dt;
    if (p.age >= p.lifetime) {
      // The index stays put, because the particle moved into this slot has not been stepped yet.
      p = _particles.back();  // order is not kept: removal stays O(1)
      _particles.pop_back();
      continue;
    }
    p.velocity += gravity * dt;
    p.position += p.velocity * dt;
    const float life = p.age / p.lifetime;
    if (colorOverLifetime) p.color = p.startColor * Lerp(colorOverLifetimeStart, colorOverLifetimeEnd, life);
    if (sizeOverLifetime)
      p.size = p.startSize * (sizeOverLifetimeStart + (sizeOverLifetimeEnd - sizeOverLifetimeStart) * life);
    ++i;
  }
}

void ParticleSystem::Advance(float scaledDelta, float unscaledDelta) {
  if (!_playing || _paused) return;
  const float dt = useUnscaledTime ? unscaledDelta : scaledDelta;
  if (dt <= 0.0f) return;
  const float before = _elapsed - startDelay;
  _elapsed += dt;
  const float after = _elapsed - startDelay;
  if (_emitting && after > 0.0f) {
    // Clamping cuts off the delay: with startDelay 1, a step from 0.9 to 1.1 emits only for the
    // 0.1 s after it.
    EmitOver(std::max(before, 0.0f), after);
    if (!looping && after >= duration) _emitting = false;
  }
  // Particles born in this step move with it, so one emitted at time t is t old at the end.
  SimulateParticles(dt);
  if (!_emitting && _particles.empty()) Finish();
}

void ParticleSystem::Finish() {
  _playing = false;
  switch (stopAction) {
    case ParticleStopAction::None: break;
    case ParticleStopAction::Disable: gameObject().SetActive(false); break;
    case ParticleStopAction::Destroy: world().Destroy(&gameObject()); break;
  }
}

}  // namespace engine
