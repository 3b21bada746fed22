#pragma once
// Measures whether the device reaches a required frame rate and remembers the verdict across
// launches, so a game can lower its graphics on slow devices once and for all. It changes no
// setting itself: listeners of OnTestFinished decide. Time is read from the unscaled clock, so
// slow motion or a paused game does not bend the reading.
#include <cstdint>
#include <string_view>

#include "engine/core/behaviour.h"
#include "engine/core/event.h"

namespace Orvane::Utility::GenericUtilities {

class DynamicSettings : public engine::Behaviour {
 public:
  enum class TestResult : int32_t { None = 0, Failed = 1, Passed = 2 };
  using TestFinishedHandler = engine::Event<bool>;  // testPassed

  static constexpr std::string_view SavedTestResultKey = "DynamicSettingsSavedTestResult";
  static constexpr std::string_view SavedTestMinRequiredFPSKey = "DynamicSettingsSavedTestMinRequiredFPS";
  static constexpr std::string_view AverageFPSLogPrefix = "AverageFPS:";

  bool IsTestActive() const { return _isTestActive; }
  int32_t MinRequiredFPS() const { return _minRequiredFPS; }
  // Seconds of a self-finishing test; 0 or less runs until StopTest.
  float TestDuration() const { return _testDuration; }
  bool IsSelfFinishedTest() const;
  // A verdict is stored for the current minimum frame rate.
  bool IsTestNotRequired() const;

  // The stored verdict; None when absent or not a known value.
  TestResult SavedTestResult() const;
  void SetSavedTestResult(TestResult result);
  // The minimum the stored verdict was measured against; 0 when absent.
  int32_t SavedTestMinRequiredFPS() const;
  void SetSavedTestMinRequiredFPS(int32_t fps);

  // Raised with the verdict; subscribe before Initialize, which reports a stored one at once.
  TestFinishedHandler OnTestFinished;

  // Stores both values; reports the stored verdict when it was measured against this minimum.
  void Initialize(int32_t minRequiredFPS, float testDuration);
  // Starts counting frames, unless a verdict for this minimum is stored.
  void StartTest();
  // Ends a running test, stores and reports its verdict; nothing when none runs. A test that
  // saw no time pass has no average: it ends without storing or reporting anything.
  void StopTest();

 protected:
  void Update() override;

 private:
  static double Now();

  bool _isTestActive = false;
  int32_t _minRequiredFPS = 0;
  float _testDuration = 0.0f;
  double _testStartTime = 0.0;
  int32_t _frameCountAvg = 0;
};

const char* ToString(DynamicSettings::TestResult result);

}  // namespace Orvane::Utility::GenericUtilities
