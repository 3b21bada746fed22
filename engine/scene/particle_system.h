#pragma once
// A particle emitter simulated by the engine (the backend only draws what it holds). Randomness
// comes from engine::Random, so a seeded run repeats exactly. The particle store is reserved for
// maxParticles when playing starts, so a running system does not allocate.
//
// Playing: emission runs for `duration` seconds (again and again when looping) after
// `startDelay`, at rateOverTime particles a second plus the bursts (each fires `count` particles
// when the cycle time reaches its `time`). Each particle lives startLifetime seconds, starts at
// startSpeed along the shape's direction, falls with gravity x gravityModifier and takes
// startColor times the colour over its life, and startSize times the size over its life. Once emission has
// ended and the last particle has died the system stops and its stopAction runs.
#include <memory>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/math/color.h"
#include "engine/math/vector.h"
#include "engine/scene/material.h"

namespace engine {

// A constant, or a value drawn uniformly from [min, max] for each particle.
struct MinMaxFloat {
  float min = 0.0f, max = 0.0f;
  MinMaxFloat(float constant = 0.0f) : min(constant), max(constant) {}
  MinMaxFloat(float lo, float hi) : min(lo), max(hi) {}
  float Evaluate() const;
};

struct ParticleBurst {
  float time = 0.0f;  // seconds into each cycle
  int count = 0;
};

enum class ParticleShape { Cone, Sphere, Box };
enum class ParticleSimulationSpace { Local, World };
enum class ParticleStopBehavior { StopEmitting, StopEmittingAndClear };
enum class ParticleStopAction { None, Disable, Destroy };

struct Particle {
  Vector3 position{0.0f};  // in the simulation space
  Vector3 velocity{0.0f};
  float age = 0.0f;
  float lifetime = 1.0f;
  float size = 1.0f;
  float startSize = 1.0f;
  Color startColor = Colors::white;
  Color color = Colors::white;
};

class ParticleSystem : public Behaviour {
 public:
  static constexpr int kDefaultMaxParticles = 1000;

  // Main settings.
  float duration = 5.0f;
  bool looping = true;
  bool playOnAwake = true;  // plays each time the system is enabled
  float startDelay = 0.0f;
  MinMaxFloat startLifetime{5.0f};
  MinMaxFloat startSpeed{5.0f};
  MinMaxFloat startSize{1.0f};
  Color startColor = Colors::white;
  float gravityModifier = 0.0f;
  ParticleSimulationSpace simulationSpace = ParticleSimulationSpace::Local;
  bool useUnscaledTime = false;
  ParticleStopAction stopAction = ParticleStopAction::None;
  // Emission.
  float rateOverTime = 10.0f;
  std::vector<ParticleBurst> bursts;
  // Shape: a cone along forward (angle in degrees, base radius), a sphere (radius) or a box.
  ParticleShape shape = ParticleShape::Cone;
  float shapeAngle = 25.0f;
  float shapeRadius = 1.0f;
  Vector3 shapeBoxSize{1.0f};
  // Colour over lifetime: from colorOverLifetimeStart at birth to colorOverLifetimeEnd at death.
  bool colorOverLifetime = false;
  Color colorOverLifetimeStart = Colors::white;
  Color colorOverLifetimeEnd = Colors::white;
  // Size over lifetime: the start size times sizeOverLifetimeStart at birth, linearly to times
  // sizeOverLifetimeEnd at death (a puff that grows, a flash that shrinks).
  bool sizeOverLifetime = false;
  float sizeOverLifetimeStart = 1.0f;
  float sizeOverLifetimeEnd = 1.0f;
  // Renderer.
  std::shared_ptr<Material> material;

  int maxParticles() const { return _maxParticles; }
  void SetMaxParticles(int count) { _maxParticles = count > 0 ? count : 0; }

  // Starts (or restarts after a stop) playing; a playing system keeps going, a paused one resumes.
  void Play(bool withChildren = true);
  // Ends emission; StopEmittingAndClear also removes the live particles at once.
  void Stop(bool withChildren = true, ParticleStopBehavior behavior = ParticleStopBehavior::StopEmitting);
  void Pause(bool withChildren = true);
  // Removes the live particles; playing and emission go on.
  void Clear(bool withChildren = true);
  // Emits count particles now (up to maxParticles), playing or not.
  void Emit(int count);

  bool isPlaying() const { return _playing && !_paused; }
  bool isEmitting() const { return _emitting && !_paused; }
  bool isPaused() const { return _paused; }
  bool isStopped() const { return !_playing && !_paused; }
  // Emitting, or particles still alive.
  bool IsAlive() const { return _emitting || !_particles.empty(); }
  int particleCount() const { return static_cast<int>(_particles.size()); }
  // Seconds since playing started.
  float time() const { return _elapsed; }
  const std::vector<Particle>& particles() const { return _particles; }
  Vector3 WorldPosition(const Particle& p) const;

  // One simulation step; the scene system calls it after Update.
  void Advance(float scaledDelta, float unscaledDelta);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  template <class F>
  void ForSelfAndChildren(bool withChildren, F&& fn);
  void EmitOver(float from, float to);
  void SimulateParticles(float dt);
  void Spawn();
  void Finish();

  std::vector<Particle> _particles;
  int _maxParticles = kDefaultMaxParticles;
  float _elapsed = 0.0f;
  float _emitCarry = 0.0f;
  bool _playing = false;
  bool _emitting = false;
  bool _paused = false;
};

}  // namespace engine
