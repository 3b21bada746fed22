/*
 * Steps a small world at sixty frames a second and prints a line at each change of the light,
 * until the runner reaches its goal or the frames run out. The light counts down in Update and
 * announces each flip through its event; the runner reads the light's flag in FixedUpdate and
 * moves only while it is green.
 */
#include "app/headless_demo.h"

#include <fmt/format.h>

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/core/world.h"

namespace app {
namespace {

class DemoLight : public engine::Behaviour {
 public:
  bool green = false;
  engine::Event<bool> OnChanged;

 protected:
  void Update() override {
    _left -= engine::Time::DeltaTime();
    if (_left > 0.0f) return;
    green = !green;
    // The flag has already flipped here, so a new green lasts 2 to 4 s and a new red 1 to 2 s.
    _left = green ? engine::Random::Range(2.0f, 4.0f) : engine::Random::Range(1.0f, 2.0f);
    OnChanged.Invoke(green);
  }

 private:
  float _left = 1.0f;
};

class DemoRunner : public engine::Behaviour {
 public:
  DemoLight* light = nullptr;
  float distance = 0.0f;
  float goal = 20.0f;
  bool arrived = false;

 protected:
  void FixedUpdate() override {
    if (arrived || !light->green) return;
    // At 3 m per second of green, the 20 m goal takes about 6.7 s of green light; red adds
    // nothing.
    distance += 3.0f * engine::Time::DeltaTime();
    if (distance >= goal) arrived = true;
  }
};

}  // namespace

int RunHeadlessDemo(int maxFrames, unsigned seed) {
  engine::Random::InitState(seed);
  engine::World world;
  auto* light = world.CreateObject("Light")->AddComponent<DemoLight>();
  auto* runner = world.CreateObject("Runner")->AddComponent<DemoRunner>();
  runner->light = light;
  light->OnChanged.Add([&](bool green) {
    fmt::print("frame {:5}  t={:6.2f}s  light {}  runner at {:5.2f} m\n", engine::Time::FrameCount(),
               engine::Time::GameTime(), green ? "Green" : "Red", runner->distance);
  });
  for (int frame = 0; frame < maxFrames; ++frame) {
    world.Step(1.0 / 60.0);
    if (runner->arrived) {
      fmt::print("frame {:5}  t={:6.2f}s  runner crossed the line\n", engine::Time::FrameCount(),
                 engine::Time::GameTime());
      return 0;
    }
  }
  fmt::print("stopped after {} frames, runner at {:.2f} m\n", maxFrames, runner->distance);
  return 0;
}

}  // namespace app
