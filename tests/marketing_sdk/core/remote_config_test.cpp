/*
 * Checks how remote config values travel between typed static fields and text, and how the running
 * manager reports fetching and loading. The conversion tests look fields up in the global
 * registry, which the fixture fills before each test and clears afterwards, and call the
 * platform's static helpers on them. The timing tests boot the SDK and advance simulated time
 * instead. The definition classes hold static data that outlives a test, so a test that writes to
 * a field has to put the old value back.
 */
#include <gtest/gtest.h>

#include "marketing_sdk/core/marketing_sdk_remote_configs.h"
#include "marketing_sdk/core/remote_config/remote_config_manager.h"
#include "tests/marketing_sdk/support/sdk_test.h"

namespace Orvane::MarketingSDK::testing {
namespace {

using Core::RemoteConfig::RemoteConfigPlatformBase;
using engine::RemoteConfigField;
using engine::RemoteConfigRegistry;

// Definition classes of these tests.
struct ArrayConfigs {
  // The initial values double as expected defaults in the tests below. The spaces in "  a " are
  // there to show trimming, and Number exists in both classes to create a duplicate name.
  static inline std::vector<bool> Flags{true, false, true};
  static inline std::vector<int32_t> Counts{3, 14};
  static inline std::vector<float> Ratios{0.5f, 2.0f};
  static inline std::vector<std::string> Names{"  a ", "b"};
  static inline bool Switch = true;
  static inline std::string Empty;
  static inline int32_t Number = 7;
};
struct OtherConfigs {
  static inline int32_t Number = 9;
};

class RemoteConfigTest : public SdkTest {
 protected:
  void SetUp() override {
    SdkTest::SetUp();
    // Registration order matters: ArrayConfigs comes first, so its Number of 7 wins over the 9 in
    // OtherConfigs.
    RemoteConfigRegistry::RegisterClass("ArrayConfigs")
        .Field("Flags", &ArrayConfigs::Flags)
        .Field("Counts", &ArrayConfigs::Counts)
        .Field("Ratios", &ArrayConfigs::Ratios)
        .Field("Names", &ArrayConfigs::Names)
        .Field("Switch", &ArrayConfigs::Switch)
        .Field("Empty", &ArrayConfigs::Empty)
        .Field("Number", &ArrayConfigs::Number);
    RemoteConfigRegistry::RegisterClass("OtherConfigs").Field("Number", &OtherConfigs::Number);
  }
  void TearDown() override {
    RemoteConfigRegistry::Clear();
    SdkTest::TearDown();
  }
  // Dereferences the result of Find unchecked, so the name must be a registered one.
  static const RemoteConfigField& Field(const char* name) { return *RemoteConfigRegistry::Find(name); }
};

TEST_F(RemoteConfigTest, ArraysBecomeTextJoinedByUnderscores) {
  struct Case {
    const char* field;
    const char* text;
  };
  // Booleans are written as 1 and 0, 2.0f loses its fraction, and names are trimmed, so "  a " and
  // "b" give "a_b". Number is no array and yields empty text.
  const Case cases[] = {
      {"Flags", "1_0_1"}, {"Counts", "3_14"}, {"Ratios", "0.5_2"}, {"Names", "a_b"}, {"Number", ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field);
    EXPECT_EQ(RemoteConfigPlatformBase::GetArrayDefaultData(Field(c.field)), c.text);
  }
}

TEST_F(RemoteConfigTest, FloatsUseUpToSevenSignificantDigits) {
  struct Case {
    float value;
    const char* text;
  };
  // The switch to exponent form is the edge to watch: 1234567 fits in seven digits and stays plain
  // while 1e7 becomes "1E+07", and 0.0001 stays plain while 1e-5 becomes "1E-05". Exponents carry
  // a sign and two digits.
  const Case cases[] = {{1.0f / 3.0f, "0.3333333"}, {1e-5f, "1E-05"},        {1e7f, "1E+07"},    {2.0f, "2"},
                        {-0.25f, "-0.25"},          {1234567.0f, "1234567"}, {0.0001f, "0.0001"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(RemoteConfigPlatformBase::FormatG7(c.value), c.text);
  }
}

TEST_F(RemoteConfigTest, TextParsesBackIntoTheFieldsElementType) {
  using V = engine::RemoteConfigValue;
  struct Case {
    const char* field;
    const char* text;
    std::optional<V> expected;
  };
  // Parts are trimmed before parsing, and a boolean part of "2" reads as false. Empty text is a
  // valid empty array, whereas nullopt means failure: one bad part rejects the whole text, a
  // decimal comma does not parse, and a field that is no array is refused.
  const Case cases[] = {
      {"Flags", " 1 _0", V(std::vector<bool>{true, false})},
      {"Flags", "2_1", V(std::vector<bool>{false, true})},
      {"Counts", "", V(std::vector<int32_t>{})},
      {"Counts", "1_ 2 _3", V(std::vector<int32_t>{1, 2, 3})},
      {"Ratios", "0.25_1E-05", V(std::vector<float>{0.25f, 1e-5f})},
      {"Names", " x _y", V(std::vector<std::string>{"x", "y"})},
      {"Counts", "1_two", std::nullopt},
      {"Ratios", "1,5", std::nullopt},
      {"Number", "1_2", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.field) + " '" + c.text + "'");
    EXPECT_EQ(RemoteConfigPlatformBase::ParseArrayData(Field(c.field), c.text), c.expected);
  }
}

TEST_F(RemoteConfigTest, AnUnparsableFetchedArrayLeavesTheWholeFieldAlone) {
  const std::vector<int32_t> before = ArrayConfigs::Counts;
  // The leading 5 parses, but nothing is stored because the x after it fails, so Counts keeps 3
  // and 14.
  EXPECT_FALSE(RemoteConfigPlatformBase::SetFieldFromText(Field("Counts"), "5_x_7"));
  EXPECT_EQ(ArrayConfigs::Counts, before);
  EXPECT_TRUE(FindLine("Remote config field Counts has a part that does not parse: 'x'", "ParseArrayData"));
  EXPECT_TRUE(RemoteConfigPlatformBase::SetFieldFromText(Field("Counts"), "5_6"));
  EXPECT_EQ(ArrayConfigs::Counts, (std::vector<int32_t>{5, 6}));
  EXPECT_FALSE(RemoteConfigPlatformBase::SetFieldFromText(Field("Switch"), "yes"));
  EXPECT_TRUE(ArrayConfigs::Switch);
  // The field is static, and the test of joined arrays expects "3_14" from it whatever the order
  // of the tests.
  ArrayConfigs::Counts = before;
}

TEST_F(RemoteConfigTest, TheDefaultMapTakesTheFirstOfDuplicateNames) {
  const auto defaults = RemoteConfigPlatformBase::GetDefaultValuesDictionary(RemoteConfigRegistry::Fields());
  const auto value = [&](const std::string& name) {
    for (const auto& [n, v] : defaults)
      if (n == name) return v;
    return engine::Value{};
  };
  // Scalars keep a typed value, with a boolean stored as the integer 1, while arrays enter the map
  // as their joined text.
  EXPECT_EQ(value("Switch"), engine::Value(int32_t{1}));
  EXPECT_EQ(value("Empty"), engine::Value(std::string()));
  EXPECT_EQ(value("Flags"), engine::Value(std::string("1_0_1")));
  EXPECT_EQ(value("Number"), engine::Value(int32_t{7}));
  EXPECT_TRUE(
      log().Contains("[Orvane-ERROR] [Fr:0] Remote config has duplicate field named -> Number | "
                     "GetDefaultValuesDictionary"));
}

TEST_F(RemoteConfigTest, TheDummyPlatformHasFetchedOneSecondAfterStart) {
  Boot();
  Core::MarketingSDK::Instance();
  auto* remote = Core::MarketingSDK::RemoteConfig();
  // One second is the boundary itself: the flag is still unset there and shows up within the next
  // two frames.
  RunSeconds(1.0);
  EXPECT_FALSE(remote->IsRemoteFetched());
  StepFrames(2);
  EXPECT_TRUE(remote->IsRemoteFetched());
  EXPECT_EQ(Core::MarketingSDKRemoteConfigs::InterstitialCooldown, 30);  // defaults stay
}

TEST_F(RemoteConfigTest, LoadingCompletionIsRaisedEveryTimeAndItsAbsenceIsReportedOnce) {
  Boot();
  auto* remote = Core::MarketingSDK::RemoteConfig();
  int raised = 0;
  remote->OnLoadingCompleted.Add([&] { ++raised; });
  // Runs just past the ten-second mark at which the absence is reported. The second run of ten
  // seconds shows that the report does not repeat.
  RunSeconds(10.1);
  EXPECT_EQ(CountLines("Loading completed flag not set for Remote Config Manager!", "LoadingCompletedCheck"),
            1);
  RunSeconds(10.0);
  EXPECT_EQ(CountLines("Loading completed flag not set for Remote Config Manager!", "LoadingCompletedCheck"),
            1);
  remote->SetLoadingCompleted();
  remote->SetLoadingCompleted();
  EXPECT_EQ(raised, 2);
  EXPECT_TRUE(Core::RemoteConfig::RemoteConfigManager::IsLoadingCompleted());
}

TEST_F(RemoteConfigTest, NoErrorWhenTheGameCompletesItsLoadingInTime) {
  Boot();
  RunSeconds(3.0);
  Core::MarketingSDK::RemoteConfig()->SetLoadingCompleted();
  // Three plus eight seconds make eleven, which is beyond the point where the previous test sees
  // the error.
  RunSeconds(8.0);
  EXPECT_EQ(CountLines("Loading completed flag not set for Remote Config Manager!", "LoadingCompletedCheck"),
            0);
}

TEST_F(RemoteConfigTest, TheSdkRegistersItsOwnDefinitionClass) {
  Boot();
  // Neither class registered by the fixture has this field, so finding it shows that the SDK added
  // its own. It has to be an ASSERT for the lookup, since a null result would make later use of
  // the registry pointless.
  ASSERT_NE(RemoteConfigRegistry::Find("InterstitialCooldown"), nullptr);
  EXPECT_EQ(RemoteConfigPlatformBase::GetArrayDefaultData(
                *RemoteConfigRegistry::Find("BannerConversionValueFactors")),
            "0.2_0.15_0.1_0.09_0.08_0.07_0.07_0.06_0.05_0.05_0.04_0.04_0.03_0.03_0.03_0.03_0.02_0.02_0.02_0."
            "02_0.02_0.01");
}

}  // namespace
}  // namespace Orvane::MarketingSDK::testing
