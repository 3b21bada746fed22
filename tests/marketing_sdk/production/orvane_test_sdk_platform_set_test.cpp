// The production platform set, and the shipped settings asset filled from it.
#include "marketing_sdk/production/utilities/orvane_test_sdk_platform_set.h"

#include "engine/data/resources.h"
#include "engine/data/type_registry.h"
#include "tests/marketing_sdk/production/production_test.h"
#include "tests/support/source_tree.h"

namespace Orvane::MarketingSDK::testing {
namespace {

using Production::Utilities::OrvaneTestSDKPlatformSet;

// The fixture adds nothing of its own. ProductionTest registers the production platforms and its
// SdkTest base the dummy ones, and the name lookups below need both groups.
class OrvaneTestSDKPlatformSetTest : public ProductionTest {};

TEST_F(OrvaneTestSDKPlatformSetTest, NamesProductionAnalyticsAndAttributionWithDummiesForTheRest) {
  auto set = engine::TypeRegistry::Create<Core::SDKPlatformSetBase>(OrvaneTestSDKPlatformSet::FullTypeName);
  ASSERT_TRUE(set);
  // The comparison covers order as well as content, so swapping two analytics platforms in the set
  // fails here.
  EXPECT_EQ(set->GetAnalyticsPlatformTypeNames(),
            (std::vector<std::string>{"Orvane.MarketingSDK.Production.Analytics.FirebaseAnalyticsPlatform",
                                      "Orvane.MarketingSDK.Production.Analytics.FacebookAnalyticsPlatform",
                                      "Orvane.MarketingSDK.Production.Analytics.GameAnalyticsPlatform"}));
  EXPECT_EQ(set->GetAdsPlatformTypeName(), "Orvane.MarketingSDK.Dummy.Ads.DummyAdPlatform");
  EXPECT_EQ(set->GetAppTrackingPlatformTypeName(),
            "Orvane.MarketingSDK.Production.AppTracking.AdjustAppTrackingPlatform");
  EXPECT_EQ(set->GetRemoteConfigPlatformTypeName(),
            "Orvane.MarketingSDK.Dummy.RemoteConfig.DummyRemoteConfigPlatform");
  EXPECT_EQ(set->GetGDPRPlatformTypeName(), "Orvane.MarketingSDK.Dummy.GDPR.DummyGDPRPlatform");
  EXPECT_EQ(set->GetAppGroupPlatformTypeName(), "Orvane.MarketingSDK.Dummy.AppGroup.DummyAppGroupPlatform");
  // Every name creates its platform (none falls back to a dummy by accident).
  auto names = set->GetAnalyticsPlatformTypeNames();
  for (const auto& name : {set->GetAdsPlatformTypeName(), set->GetAppTrackingPlatformTypeName(),
                           set->GetRemoteConfigPlatformTypeName(), set->GetGDPRPlatformTypeName(),
                           set->GetAppGroupPlatformTypeName()})
    names.push_back(name);
  // The name is streamed into the failure because the loop mixes analytics and single-platform
  // names, and a bare false would not say which one is unregistered.
  for (const auto& name : names) EXPECT_TRUE(engine::TypeRegistry::IsRegistered(name)) << name;
}

TEST_F(OrvaneTestSDKPlatformSetTest, TheShippedProductionSettingsAreFilledFromTheSet) {
  // SetUp pointed the root at an empty scratch folder, so it has to be moved to the checked-in
  // assets before the load or the shipped file would not be found.
  engine::Resources::SetRoot(engine::testing::AssetsDir());
  // Cleared just before the load, so the count of zero below speaks only of lines the load itself
  // wrote.
  log().Clear();
  auto loaded = engine::Resources::LoadSettings<Core::Settings>("MarketingSettingsProduction");
  // This has to be fatal, since loaded.value() is read right after it.
  ASSERT_TRUE(loaded) << loaded.error();
  EXPECT_EQ(log().entries.size(), 0u) << "no misspelt or out-of-range field";
  const Core::Settings& s = loaded.value();
  // A set built directly gives the expected values, so the asset is held to whatever the set names
  // now and no list is repeated here. Changing the set without refilling the asset fails this
  // test.
  const OrvaneTestSDKPlatformSet set;
  EXPECT_EQ(s.SDKPlatformSetTypeName, OrvaneTestSDKPlatformSet::FullTypeName);
  EXPECT_EQ(s.AnalyticsPlatformTypeName, set.GetAnalyticsPlatformTypeNames());
  EXPECT_EQ(s.AdPlatformTypeName, set.GetAdsPlatformTypeName());
  EXPECT_EQ(s.AppTrackingPlatformTypeName, set.GetAppTrackingPlatformTypeName());
  EXPECT_EQ(s.RemoteConfigPlatformTypeName, set.GetRemoteConfigPlatformTypeName());
  EXPECT_EQ(s.GDPRPlatformTypeName, set.GetGDPRPlatformTypeName());
  EXPECT_EQ(s.AppGroupPlatformTypeName, set.GetAppGroupPlatformTypeName());
  // The local services start only with keys, an app id and a token present.
  EXPECT_FALSE(s.SDKConfigs.GameAnalyticsAndroidGameKey.empty());
  // Only the Android pair of GameAnalytics keys is required here; the iOS pair is not checked.
  EXPECT_FALSE(s.SDKConfigs.GameAnalyticsAndroidSecretKey.empty());
  EXPECT_FALSE(s.SDKConfigs.FacebookAppId.empty());
  EXPECT_FALSE(s.SDKConfigs.AdjustAppToken.empty());
}

}  // namespace
}  // namespace Orvane::MarketingSDK::testing
