/*
 * Counts frames between StartTest and StopTest and turns the average into a pass or fail verdict
 * kept in the player prefs. The verdict is stored together with the minimum it was measured
 * against, and both must fit before a later run may skip the test. Initialize has to come first,
 * since it sets the minimum and the duration that the other steps read. Update then counts frames
 * and ends the test itself when a duration is set.
 */
#include "utilities/dynamic_settings.h"

#include <cmath>
#include <limits>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/data/player_prefs.h"
#include "engine/math/mathf.h"

namespace Orvane::Utility::GenericUtilities {

namespace {
// The average truncated toward zero, kept inside int32 (a tiny elapsed time can give an
// average no int holds).
int32_t TruncatedFPS(float average) {
  constexpr float kMax = 2147483520.0f;  // largest float below 2^31
  // The comparison is negated so that NaN takes this exit too; casting NaN or a value outside
  // int32 would be undefined. 59.97 passes through and becomes 59.
  if (!(average < kMax)) return std::numeric_limits<int32_t>::max();
  return static_cast<int32_t>(std::trunc(average));
}
}  // namespace

const char* ToString(DynamicSettings::TestResult result) {
  switch (result) {
    case DynamicSettings::TestResult::None: return "None";
    case DynamicSettings::TestResult::Failed: return "Failed";
    case DynamicSettings::TestResult::Passed: return "Passed";
  }
  return "None";
}

double DynamicSettings::Now() { return engine::Time::UnscaledTime(); }

bool DynamicSettings::IsSelfFinishedTest() const {
  return _testDuration > 0.0f && !engine::Approximately(_testDuration, 0.0f);
}

bool DynamicSettings::IsTestNotRequired() const {
  // With nothing stored the saved minimum reads 0 and would match a required minimum of 0, so a
  // real verdict is demanded as well.
  return _minRequiredFPS == SavedTestMinRequiredFPS() && SavedTestResult() != TestResult::None;
}

DynamicSettings::TestResult DynamicSettings::SavedTestResult() const {
  const int32_t stored = engine::PlayerPrefs::GetInt(SavedTestResultKey, 0);
  if (stored == static_cast<int32_t>(TestResult::Failed)) return TestResult::Failed;
  if (stored == static_cast<int32_t>(TestResult::Passed)) return TestResult::Passed;
  return TestResult::None;
}

void DynamicSettings::SetSavedTestResult(TestResult result) {
  engine::PlayerPrefs::SetInt(SavedTestResultKey, static_cast<int32_t>(result));
}

int32_t DynamicSettings::SavedTestMinRequiredFPS() const {
  return engine::PlayerPrefs::GetInt(SavedTestMinRequiredFPSKey, 0);
}

void DynamicSettings::SetSavedTestMinRequiredFPS(int32_t fps) {
  engine::PlayerPrefs::SetInt(SavedTestMinRequiredFPSKey, fps);
}

void DynamicSettings::Initialize(int32_t minRequiredFPS, float testDuration) {
  _minRequiredFPS = minRequiredFPS;
  _testDuration = testDuration;
  if (IsTestNotRequired()) OnTestFinished.Invoke(SavedTestResult() == TestResult::Passed);
}

void DynamicSettings::StartTest() {
  if (IsTestNotRequired()) return;
  // Calling this during a running test restarts the measurement from zero.
  _frameCountAvg = 0;
  _testStartTime = Now();
  _isTestActive = true;
}

void DynamicSettings::Update() {
  if (!_isTestActive) return;
  ++_frameCountAvg;
  if (IsSelfFinishedTest() && Now() - _testStartTime >= _testDuration) StopTest();
}

void DynamicSettings::StopTest() {
  if (!_isTestActive) return;
  // Cleared before the listeners run, so a StopTest called from one of them returns at once.
  _isTestActive = false;
  const double elapsed = Now() - _testStartTime;
  if (!(elapsed > 0.0)) {
    engine::Log::Warning("DynamicSettings.StopTest: no time passed since the test started; no verdict");
    return;
  }
  const float average = static_cast<float>(_frameCountAvg / elapsed);
  engine::Log::Info("{}{}", AverageFPSLogPrefix, TruncatedFPS(average));
  // Compares the untruncated average, and strictly: with a minimum of 60, exactly 60 fails, while
  // 60.4 passes although the log shows 60.
  const bool passed = average > static_cast<float>(_minRequiredFPS);
  // Both values are written before the event, so a listener that reads them back sees this
  // verdict.
  SetSavedTestResult(passed ? TestResult::Passed : TestResult::Failed);
  SetSavedTestMinRequiredFPS(_minRequiredFPS);
  OnTestFinished.Invoke(passed);
}

}  // namespace Orvane::Utility::GenericUtilities
