#include "marketing_sdk/core/utilities/generic_utilities.h"

#include <gtest/gtest.h>

#include "marketing_sdk/core/ads/ad_platform_base.h"
#include "marketing_sdk/core/analytics/analytics_platform_base.h"
#include "marketing_sdk/core/sdk_platform_set_base.h"
#include "tests/marketing_sdk/support/sdk_test.h"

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
  };
  const Case cases[] = {
      {"known", ScriptedAdPlatform::Name, "Orvane.MarketingSDK.Dummy.Ads.DummyAdPlatform",
       ScriptedAdPlatform::Name},
      {"unknown", "Orvane.Nope", "Orvane.MarketingSDK.Dummy.Ads.DummyAdPlatform",
       "Orvane.MarketingSDK.Dummy.Ads.DummyAdPlatform"},
      {"another kind", RecordingAnalyticsPlatform::ReadyName, "Orvane.MarketingSDK.Dummy.Ads.DummyAdPlatform",
       "Orvane.MarketingSDK.Dummy.Ads.DummyAdPlatform"},
      {"neither", "Orvane.Nope", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto platform = GenericUtilities::CreateInstanceFromTypeName<Core::Ads::AdPlatformBase>(
        c.requested, c.fallback, PlatformHost(host), PlatformSettings(settings));
    EXPECT_EQ(platform ? GenericUtilities::FullTypeName(*platform) : std::string_view(), c.expected);
  }
}

TEST_F(GenericUtilitiesTest, InheritedTypesListTheRegisteredPlatformsOfABase) {
  const auto sets = GenericUtilities::GetInheritedClassTypes<Core::SDKPlatformSetBase>();
  EXPECT_NE(std::find(sets.begin(), sets.end(), "Orvane.MarketingSDK.Dummy.Utilities.DummySDKPlatformSet"),
            sets.end());
  const auto both =
      GenericUtilities::GetInheritedClassTypesOfAny<Core::Ads::AdPlatformBase, Core::SDKPlatformSetBase>();
  EXPECT_NE(std::find(both.begin(), both.end(), ScriptedAdPlatform::Name), both.end());
  EXPECT_EQ(std::find(both.begin(), both.end(), RecordingAnalyticsPlatform::ReadyName), both.end());
}

TEST(GenericUtilities, RemoveWhitespaceDropsEveryBlank) {
  EXPECT_EQ(GenericUtilities::RemoveWhitespace(" 1\t2\n 3 \r"), "123");
  EXPECT_EQ(GenericUtilities::RemoveWhitespace(""), "");
}

}  // namespace
}  // namespace Orvane::MarketingSDK::testing
