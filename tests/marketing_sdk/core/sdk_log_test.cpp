/*
 * Checks which log calls reach the engine log, on which channel and in what form. Each test sets a
 * level, writes through the static SDKLog functions and inspects the entries captured by the world
 * fixture. A normal line has the shape "[Orvane-LEVEL] [Fr:frame] message | tag", while exceptions
 * bypass that format. The level is shared static state, so the tests rely on it being back at
 * Error when each one starts.
 */
#include "marketing_sdk/core/sdk_log.h"

#include <gtest/gtest.h>

#include "tests/support/world_test.h"

namespace Orvane::MarketingSDK::Core {

// A message whose text form counts how often it was composed.
struct CountedMessage {
  // A pointer, so that copies of the message count into the same integer and a const message can
  // still be counted.
  int* composed;
};
// Sits in the namespace of its argument, where argument-dependent lookup can find it.
std::string ToString(const CountedMessage& m) {
  ++*m.composed;
  return "counted";
}

namespace {

using SDKLogTest = engine::testing::WorldTest;

// The function's name is itself the expected tag, so renaming it means changing the test that
// calls it.
void TaggedCaller() { SDKLog::Error("from a function"); }

TEST_F(SDKLogTest, LevelFiltersTheLines) {
#ifdef NDEBUG
  constexpr bool kEditorLines = false;  // compiled out of release builds
#else
  constexpr bool kEditorLines = true;  // written at every level in development builds
#endif
  struct Case {
    const char* name;
    LogLevel level;
    bool debug, info, warning, error;
  };
  const Case cases[] = {
      {"None", LogLevel::None, false, false, false, false},
      {"Error", LogLevel::Error, false, false, false, true},
      {"Warning", LogLevel::Warning, false, false, true, true},
      {"Info", LogLevel::Info, false, true, true, true},
      {"Debug", LogLevel::Debug, true, true, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Without this, a line left by an earlier, more permissive level would satisfy Contains for
    // the current one.
    log().Clear();
    SDKLog::SetLogLevel(c.level);
    SDKLog::Debug("d", "T");
    SDKLog::Info("i", "T");
    SDKLog::Warning("w", "T");
    SDKLog::Error("e", "T");
    SDKLog::Editor("ed", "T");
    EXPECT_EQ(log().Contains("[Orvane-DEBUG] [Fr:0] d | T"), c.debug);
    EXPECT_EQ(log().Contains("[Orvane-INFO] [Fr:0] i | T"), c.info);
    EXPECT_EQ(log().Contains("[Orvane-WARNING] [Fr:0] w | T"), c.warning);
    EXPECT_EQ(log().Contains("[Orvane-ERROR] [Fr:0] e | T"), c.error);
    EXPECT_EQ(log().Contains("[Orvane-EDITOR] [Fr:0] ed | T"), kEditorLines);
  }
}

TEST_F(SDKLogTest, LinesGoToTheMatchingEngineChannelWithTheFrameCounter) {
  SDKLog::SetLogLevel(LogLevel::Info);
  // One step moves the frame counter from 0 to 1, which is why the lines below carry Fr:1.
  Step();
  SDKLog::Info("Internet connection exists.", "CheckInternetAndStartSDK");
  // Messages need not be strings: 3.5 is written as "3.5" and true as "True" with a capital.
  SDKLog::Warning(3.5, "W");
  SDKLog::Error(true, "E");
  ASSERT_EQ(log().entries.size(), 3u);
  EXPECT_EQ(log().entries[0].text,
            "[Orvane-INFO] [Fr:1] Internet connection exists. | CheckInternetAndStartSDK");
  EXPECT_EQ(log().entries[0].type, engine::LogType::Info);
  EXPECT_EQ(log().entries[1].text, "[Orvane-WARNING] [Fr:1] 3.5 | W");
  EXPECT_EQ(log().entries[1].type, engine::LogType::Warning);
  EXPECT_EQ(log().entries[2].text, "[Orvane-ERROR] [Fr:1] True | E");
  EXPECT_EQ(log().entries[2].type, engine::LogType::Error);
}

TEST_F(SDKLogTest, AMissingTagIsTheCallingFunctionsName) {
  TaggedCaller();
  EXPECT_TRUE(log().Contains("[Orvane-ERROR] [Fr:0] from a function | TaggedCaller"));
}

TEST_F(SDKLogTest, TheLineIsComposedOnlyWhenWritten) {
  int composed = 0;
  // At Warning, both the Info and the Debug call are filtered out before ToString runs, so the
  // count stays 0. The Warning call then composes its text exactly once.
  SDKLog::SetLogLevel(LogLevel::Warning);
  SDKLog::Info(CountedMessage{&composed}, "T");
  SDKLog::Debug(CountedMessage{&composed});
  EXPECT_EQ(composed, 0);
  SDKLog::Warning(CountedMessage{&composed}, "T");
  EXPECT_EQ(composed, 1);
  EXPECT_TRUE(log().Contains("[Orvane-WARNING] [Fr:0] counted | T"));
}

TEST_F(SDKLogTest, ExceptionsPassTheirTextUnformattedAtErrorLevel) {
  // Passes at the starting level of Error and arrives as bare "boom", with no prefix, frame or
  // tag. At None it is dropped.
  SDKLog::Exception(std::runtime_error("boom"));
  ASSERT_EQ(log().entries.size(), 1u);
  EXPECT_EQ(log().entries[0].type, engine::LogType::Exception);
  EXPECT_EQ(log().entries[0].text, "boom");
  log().Clear();
  SDKLog::SetLogLevel(LogLevel::None);
  SDKLog::Exception(std::runtime_error("quiet"));
  EXPECT_TRUE(log().entries.empty());
}

TEST_F(SDKLogTest, TheLevelStartsAtErrorAndIsResetBetweenWorlds) {
  // Other tests here leave different levels behind, such as Debug after the filter test, so
  // finding Error shows that the fixture restored it.
  EXPECT_EQ(SDKLog::LogLevel(), LogLevel::Error);
  SDKLog::SetLogLevel(LogLevel::Debug, true);
  EXPECT_EQ(SDKLog::LogLevel(), LogLevel::Debug);
}

}  // namespace
}  // namespace Orvane::MarketingSDK::Core
