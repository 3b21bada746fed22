#pragma once
// Haptic feedback with one global switch. Play() goes to the installed device only while the
// switch is on; the desktop has no device and does nothing.
#include <memory>
#include <vector>

namespace engine {

enum class HapticPattern { Selection, Success, Warning, Failure, LightImpact, MediumImpact, HeavyImpact };

const char* ToString(HapticPattern pattern);

class Haptics {
 public:
  virtual ~Haptics() = default;

  // Plays the pattern when haptics are switched on.
  static void Play(HapticPattern pattern);
  static bool enabled();
  static void SetEnabled(bool enabled);

  // The installed device (a silent one unless one was installed); Reset also switches haptics on.
  static Haptics& Current();
  static void Install(std::unique_ptr<Haptics> haptics);
  static void Reset();

 protected:
  virtual void Perform(HapticPattern pattern) = 0;
};

class NullHaptics : public Haptics {
 protected:
  void Perform(HapticPattern) override {}
};

// Records every pattern that reached the device.
class FakeHaptics : public Haptics {
 public:
  std::vector<HapticPattern> played;

 protected:
  void Perform(HapticPattern pattern) override { played.push_back(pattern); }
};

}  // namespace engine
