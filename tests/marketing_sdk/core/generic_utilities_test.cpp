/*
 * Checks how platforms are created and listed by registered name, and how blanks are removed from
 * text. Creation takes a requested name and a fallback name and yields the first that is
 * registered for the wanted base, or null when neither is. The listing calls return the registered
 * names that belong to one base or to several. The SDK is booted before creating because a
 * platform is built from a host and its settings.
 */
#include "marketing_sdk/core/utilities/generic_utilities.h"

#include <gtest/gtest.h>

#include "marketing_sdk/core/ads/ad_platform_base.h"
#include "marketing_sdk/core/analytics/analytics_platform_base.h"
#include "marketing_sdk/core/sdk_platform_set_base.h"
#include "tests/marketing_sdk/support/sdk_test.h"
#include "tests/marketing_sdk/support/test_platforms.h"

namespace Orvane::MarketingSDK::testing {
namespace {

using Core::GenericUtilities;
using Core::PlatformHost;
using Core::PlatformSettings;

using GenericUtilitiesTest = SdkTest;

TEST_F(GenericUtilitiesTest, PlatformsResolveByNameWithTheDummyAsFallback) {
  Boot();
  Core::MarketingSDK& host = *Core::MarketingSDK::Instance();
  const Core::Settings& settings = *Core::MarketingSDK::Settings();
  struct Case {
    const char* name;
    const char* requested;
    const char* fallback;
    std::string_view expected;  // registered name of the result, "" for none
    bool warns;                 // a warning names the requested type and the fallback
  };
  constexpr const char* kDummy = "Orvane.MarketingSDK.Dummy.Ads.DummyAdPlatform";
  // A name registered for another base counts as unknown, so an analytics name requested as an ad
  // platform gives the dummy with a warning. An empty request takes the fallback silently, and two
  // unusable names give null, also without a warning.
  const Case cases[] = {
      {"known", ScriptedAdPlatform::Name, kDummy, ScriptedAdPlatform::Name, false},
      {"unknown", "Orvane.MarketingSDK.Dummy.Ads.DumyAdPlatform", kDummy, kDummy, true},
      {"another kind", RecordingAnalyticsPlatform::ReadyName, kDummy, kDummy, true},
      {"none asked for", "", kDummy, kDummy, false},
      {"neither", "Orvane.Nope", "", "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Cleared for each case so that the warning count covers this one creation and not the boot or
    // an earlier case.
    log().Clear();
    auto platform = GenericUtilities::CreateInstanceFromTypeName<Core::Ads::AdPlatformBase>(
        c.requested, c.fallback, PlatformHost(host), PlatformSettings(settings));
    EXPECT_EQ(platform ? GenericUtilities::FullTypeName(*platform) : std::string_view(), c.expected);
    const std::string warning = std::string("no platform of the type \"") + c.requested +
                                "\" could be made; using the fallback \"" + c.fallback + "\"";
    EXPECT_EQ(log().Count(engine::LogType::Warning), c.warns ? 1u : 0u);
    EXPECT_EQ(log().ContainsSubstring(warning), c.warns);
  }
}

TEST_F(GenericUtilitiesTest, InheritedTypesListTheRegisteredPlatformsOfABase) {
  const auto sets = GenericUtilities::GetInheritedClassTypes<Core::SDKPlatformSetBase>();
  EXPECT_NE(std::find(sets.begin(), sets.end(), "Orvane.MarketingSDK.Dummy.Utilities.DummySDKPlatformSet"),
            sets.end());
  // Ad platforms appear in the union, while an analytics platform stays out although it is
  // registered too.
  const auto both =
      GenericUtilities::GetInheritedClassTypesOfAny<Core::Ads::AdPlatformBase, Core::SDKPlatformSetBase>();
  EXPECT_NE(std::find(both.begin(), both.end(), ScriptedAdPlatform::Name), both.end());
  EXPECT_EQ(std::find(both.begin(), both.end(), RecordingAnalyticsPlatform::ReadyName), both.end());
}

TEST(GenericUtilities, RemoveWhitespaceDropsEveryBlank) {
  // Blanks inside the text go as well as those at its ends, and tabs and line ends count as
  // blanks.
  EXPECT_EQ(GenericUtilities::RemoveWhitespace(" 1\t2\n 3 \r"), "123");
  EXPECT_EQ(GenericUtilities::RemoveWhitespace(""), "");
}

}  // namespace
}  // namespace Orvane::MarketingSDK::testing
