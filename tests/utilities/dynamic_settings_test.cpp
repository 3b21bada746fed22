/*
 * Checks a frame rate test that measures an average, compares it with a minimum and stores the
 * verdict in the player preferences. Initialize() comes first and may report a stored verdict at
 * once; otherwise StartTest() measures until the duration is over or StopTest() is called. The
 * fixture collects reported verdicts and reads the average back from the log. Preferences outlive
 * a component, which lets the tests imitate later launches.
 */
#include "utilities/dynamic_settings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/data/player_prefs.h"
#include "tests/support/world_test.h"

namespace {

using engine::PlayerPrefs;
using Orvane::Utility::GenericUtilities::DynamicSettings;
using TestResult = DynamicSettings::TestResult;

class DynamicSettingsTest : public engine::testing::WorldTest {
 protected:
  // A new component, as on a new launch of the game; the stored preferences stay.
  DynamicSettings& Launch() {
    // Components of earlier launches stay in the world; settings points to the newest one only.
    settings = world().CreateObject("DynamicSettings")->AddComponent<DynamicSettings>();
    verdicts.clear();
    settings->OnTestFinished.Add([this](bool passed) { verdicts.push_back(passed); });
    return *settings;
  }
  void StoreVerdict(TestResult result, int32_t fps) {
    PlayerPrefs::SetInt(DynamicSettings::SavedTestResultKey, static_cast<int32_t>(result));
    PlayerPrefs::SetInt(DynamicSettings::SavedTestMinRequiredFPSKey, fps);
  }
  int32_t LoggedAverage() {
    const std::string prefix(DynamicSettings::AverageFPSLogPrefix);
    // Takes the first line that starts with the prefix, so a test that launches several times must
    // clear the log in between.
    for (const auto& e : harness.log().entries)
      if (e.text.rfind(prefix, 0) == 0) return std::stoi(e.text.substr(prefix.size()));
    ADD_FAILURE() << "no average line";
    return -1;
  }

  DynamicSettings* settings = nullptr;
  std::vector<bool> verdicts;
};

TEST_F(DynamicSettingsTest, SelfFinishingTestStoresAndReportsTheVerdict) {
  DynamicSettings& ds = Launch();
  ds.Initialize(30, 2.0f);
  EXPECT_TRUE(verdicts.empty());
  ds.StartTest();
  EXPECT_TRUE(ds.IsTestActive());
  // At 40 frames a second this is 76 frames, short of the 2 s duration; the next 0.2 s carries the
  // test over it.
  RunSeconds(1.9, 40.0);
  EXPECT_TRUE(ds.IsTestActive());
  RunSeconds(0.2, 40.0);

  EXPECT_FALSE(ds.IsTestActive());
  EXPECT_NEAR(LoggedAverage(), 40, 1);
  EXPECT_EQ(ds.SavedTestResult(), TestResult::Passed);
  // The bare number fixes the stored form: renumbering the enum would change the meaning of
  // verdicts already saved.
  EXPECT_EQ(PlayerPrefs::GetInt(DynamicSettings::SavedTestResultKey), 2);
  EXPECT_EQ(PlayerPrefs::GetInt(DynamicSettings::SavedTestMinRequiredFPSKey), 30);
  EXPECT_EQ(verdicts, std::vector<bool>{true});
}

TEST_F(DynamicSettingsTest, StoredVerdictForTheSameMinimumIsReportedInsideInitialize) {
  struct Case {
    const char* name;
    TestResult stored;
    int32_t storedFPS, minFPS;
    std::vector<bool> reported;
    bool testRuns;
  };
  // A verdict is reused only if it is Passed or Failed and its minimum matches. The never-tested
  // row has equal minimums of 0 and still runs, because None is no verdict.
  const Case cases[] = {
      {"passed, same minimum", TestResult::Passed, 30, 30, {true}, false},
      {"failed, same minimum", TestResult::Failed, 40, 40, {false}, false},
      {"passed, other minimum", TestResult::Passed, 30, 45, {}, true},
      {"never tested", TestResult::None, 0, 0, {}, true},
      {"damaged result", static_cast<TestResult>(7), 30, 30, {}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlayerPrefs::DeleteAll();
    StoreVerdict(c.stored, c.storedFPS);
    DynamicSettings& ds = Launch();
    ds.Initialize(c.minFPS, 2.0f);
    EXPECT_EQ(verdicts, c.reported);
    EXPECT_EQ(ds.IsTestNotRequired(), !c.testRuns);
    ds.StartTest();
    EXPECT_EQ(ds.IsTestActive(), c.testRuns);
    // Ends a running test before the next launch, since its callback would write into the same
    // verdicts vector.
    ds.StopTest();
  }
}

TEST_F(DynamicSettingsTest, AverageMustExceedTheMinimum) {
  struct Case {
    const char* name;
    int32_t minFPS;
    bool passed;
  };
  // 32 frames a second: both the delta and the average are exact in binary.
  const Case cases[] = {
      {"minimum below", 31, true}, {"minimum equal", 32, false}, {"minimum above", 33, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlayerPrefs::DeleteAll();
    DynamicSettings& ds = Launch();
    ds.Initialize(c.minFPS, 0.0f);
    ds.StartTest();
    // 64 frames of 1/32 s make 2 s and an average of exactly 32, so the middle case is a true tie,
    // and a tie fails.
    StepFrames(64, 32.0);
    ds.StopTest();
    EXPECT_EQ(verdicts, std::vector<bool>{c.passed});
    EXPECT_EQ(ds.SavedTestResult(), c.passed ? TestResult::Passed : TestResult::Failed);
    EXPECT_EQ(ds.SavedTestMinRequiredFPS(), c.minFPS);
  }
}

TEST_F(DynamicSettingsTest, ZeroDurationRunsUntilStopped) {
  DynamicSettings& ds = Launch();
  ds.Initialize(30, 0.0f);
  EXPECT_FALSE(ds.IsSelfFinishedTest());
  ds.StartTest();
  RunSeconds(10.0, 60.0);
  EXPECT_TRUE(ds.IsTestActive());
  EXPECT_TRUE(verdicts.empty());
  ds.StopTest();
  EXPECT_FALSE(ds.IsTestActive());
  EXPECT_NEAR(LoggedAverage(), 60, 1);
  EXPECT_EQ(verdicts, std::vector<bool>{true});
  // A stop with no test running reports nothing, so the count stays at one.
  ds.StopTest();
  EXPECT_EQ(verdicts.size(), 1u);
}

TEST_F(DynamicSettingsTest, StopWithoutElapsedTimeEndsTheTestWithoutAVerdict) {
  DynamicSettings& ds = Launch();
  ds.Initialize(30, 0.0f);
  ds.StartTest();
  // No frame has passed, so there is no time to divide by: the test ends with one warning and
  // leaves both keys unwritten.
  ds.StopTest();
  EXPECT_FALSE(ds.IsTestActive());
  EXPECT_TRUE(verdicts.empty());
  EXPECT_FALSE(PlayerPrefs::HasKey(DynamicSettings::SavedTestResultKey));
  EXPECT_FALSE(PlayerPrefs::HasKey(DynamicSettings::SavedTestMinRequiredFPSKey));
  EXPECT_EQ(log().Count(engine::LogType::Warning), 1u);
  // A later test on the same component measures normally.
  ds.StartTest();
  StepFrames(30, 60.0);
  ds.StopTest();
  EXPECT_EQ(verdicts, std::vector<bool>{true});
}

TEST_F(DynamicSettingsTest, MeasuresRealFramesWhateverTheTimeScale) {
  for (float scale : {0.5f, 0.0f, 2.0f}) {
    SCOPED_TRACE(scale);
    PlayerPrefs::DeleteAll();
    log().Clear();
    // Real frames last 1/40 s in each round. Measured in game time, scale 0.5 would give 80 and
    // scale 2 would give 20, while scale 0 would never reach the 1 s duration.
    engine::Time::SetTimeScale(scale);
    DynamicSettings& ds = Launch();
    ds.Initialize(50, 1.0f);
    ds.StartTest();
    RunSeconds(1.5, 40.0);
    EXPECT_FALSE(ds.IsTestActive());
    EXPECT_NEAR(LoggedAverage(), 40, 1);
    EXPECT_EQ(verdicts, std::vector<bool>{false});
  }
}

}  // namespace
