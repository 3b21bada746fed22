// The game on the production platform set with an ad platform that is not the dummy one (so the
// SDK relays its events): what a won race with its interstitial and a lost race put into the
// outbox, read back from the file once the game is gone.
#include <gtest/gtest.h>

#include <fstream>

#include "marketing_sdk/core/ads/ad_platform_base.h"
#include "marketing_sdk/core/utilities/generic_utilities.h"
#include "marketing_sdk/production/production_platforms.h"
#include "marketing_sdk/production/services/outbox.h"
#include "marketing_sdk/production/services/service_hub.h"
#include "tests/e2e/authored_game.h"
#include "tests/engine/data/test_files.h"
#include "tests/support/source_tree.h"

namespace {

namespace Core = Orvane::MarketingSDK::Core;
namespace Services = Orvane::MarketingSDK::Production::Services;
using e2e_testing::AuthoredGame;
using e2e_testing::GameOptions;

constexpr const char* kSecretSentinel = "SECRET-2c9e41";
constexpr const char* kTokenSentinel = "APPTOKEN-8d07aa";

// Loads at once and shows an interstitial at once, with its impression, as an ad network would
// report one; its id is one the attribution platform knows.
class InstantAdPlatform : public Core::Ads::AdPlatformBase {
 public:
  static constexpr const char* FullTypeName = "Tests.E2E.InstantAdPlatform";
  InstantAdPlatform(Core::MarketingSDK& host, const Core::Settings& settings)
      : AdPlatformBase(host, settings) {
    SetPlatformID("Applovin MAX");
  }
  void Initialize(bool) override { InitializeFinished(); }
  void DataSharableChanged(bool) override {}
  void LoadBanner() override {}
  void ShowBanner() override {}
  void HideBanner() override {}
  float GetBannerHeight() override { return 0.0f; }
  void LoadInterstitial() override { InterstitialLoadFinished("int-unit", true); }
  bool IsInterstitialAvailable() override { return true; }
  void ShowInterstitial() override {
    InterstitialShowed("int-unit");
    InterstitialImpression("int-unit", Core::Ads::AdInfo("int-unit", "TestNetwork", "AfterWin", "c1", 0.02));
    InterstitialShowFinished("int-unit", true);
  }
  void LoadRewarded() override {}
  bool IsRewardedAvailable() override { return false; }
  void ShowRewarded() override {}
};

// The shipped production settings with this ad platform and sentinel secrets, logging at Info.
nlohmann::json ProductionSettings() {
  nlohmann::json settings =
      nlohmann::json::parse(std::ifstream(engine::testing::AssetsDir() / "MarketingSettingsProduction.json"));
  settings["AdPlatformTypeName"] = InstantAdPlatform::FullTypeName;
  settings["LogLevel"] = "Info";
  settings["SDKConfigs"]["GameAnalyticsAndroidSecretKey"] = kSecretSentinel;
  settings["SDKConfigs"]["GameAnalyticsIOSSecretKey"] = kSecretSentinel;
  settings["SDKConfigs"]["AdjustAppToken"] = kTokenSentinel;
  return settings;
}

std::vector<std::string> Rows(const std::vector<Services::Outbox::Event>& events, size_t from = 0) {
  std::vector<std::string> rows;
  for (size_t i = from; i < events.size(); ++i)
    rows.push_back(events[i].service + " " + events[i].kind + " " + events[i].name + " " +
                   events[i].parameters);
  return rows;
}

TEST(ProductionSet, AWonRaceWithItsInterstitialAndALostRaceReachTheOutboxInOrder) {
  engine::testing::TempDir data;
  std::vector<std::string> afterStart, afterWin, afterDone, afterLoss, lines;
  {
    AuthoredGame game(GameOptions().Patches({{"MarketingSettings.json", ProductionSettings()}}).Prepare([&] {
      Orvane::MarketingSDK::Production::RegisterProductionPlatforms();
      Core::GenericUtilities::RegisterPlatform<Core::Ads::AdPlatformBase, InstantAdPlatform>(
          InstantAdPlatform::FullTypeName);
    }));
    // Installed before the first frame, over the data folder's file, as the player does.
    Services::ServiceHub::InstallLocal(Services::Outbox::OpenInFolder(data.path()), game.harness.world());
    ASSERT_TRUE(game.built);
    ASSERT_GE(game.BootToMenu(), 0.0);
    game.harness.RunSeconds(1.0);
    auto& outbox = *Services::ServiceHub::CurrentOutbox();
    const size_t started = outbox.Last(1000).size();
    ASSERT_TRUE(game.PlayRace(true));
    const size_t won = outbox.Last(1000).size();
    game.Tap("DoneButton");
    game.harness.RunSeconds(1.0);
    const size_t done = outbox.Last(1000).size();
    ASSERT_TRUE(game.PlayRace(false));
    game.Tap("RetryButton");
    game.harness.RunSeconds(1.0);
    const auto all = outbox.Last(1000);
    afterWin = Rows(std::vector(all.begin() + started, all.begin() + won));
    afterDone = Rows(std::vector(all.begin() + won, all.begin() + done));
    afterLoss = Rows(all, done);
    for (const auto& e : game.harness.log().entries) lines.push_back(e.text);
  }
  // The game is gone and every service with it: the file alone holds what follows.
  std::vector<Services::Outbox::Event> stored;
  Services::Outbox::OpenInFolder(data.path())->ForEach([&](const auto& e) { stored.push_back(e); });
  const auto rows = Rows(stored);

  // Start-up: the ad platform's first loads, then the first-session and experiment events.
  EXPECT_NE(std::find(rows.begin(), rows.end(), "Firebase event InterstitialAdLoaded {}"), rows.end());
  EXPECT_NE(std::find(rows.begin(), rows.end(), "GameAnalytics design FirstSession {}"), rows.end());
  // A won race alone sends nothing: the game has no analytics events of its own.
  EXPECT_TRUE(afterWin.empty()) << afterWin.front();
  // Done asks for the interstitial: shown (attribution token first), its impression (revenue),
  // closed, and the next one loaded.
  EXPECT_EQ(
      afterDone,
      (std::vector<std::string>{
          "Adjust event int_impression {}",
          "Firebase event InterstitialAdShown {}",
          "Facebook event InterstitialAdShown {}",
          R"(GameAnalytics ad Show {"adType":"Interstitial","adSdkName":"Applovin MAX","adPlacement":"int-unit"})",
          R"(Firebase event InterstitialAdImpression {"Network":"TestNetwork","Placement":"AfterWin","Revenue":0.02})",
          R"(Facebook event InterstitialAdImpression {"Network":"TestNetwork","Placement":"AfterWin","Revenue":0.02})",
          R"(Adjust ad revenue applovin_max_sdk {"revenue":0.02,"currency":"USD","network":"TestNetwork","adUnit":"int-unit","placement":"AfterWin"})",
          "Firebase event InterstitialAdLoaded {}",
          "Facebook event InterstitialAdLoaded {}",
          R"(GameAnalytics ad Loaded {"adType":"Interstitial","adSdkName":"Applovin MAX","adPlacement":"int-unit"})",
      }));
  // A lost race and its retry ask for no ad and send nothing.
  EXPECT_TRUE(afterLoss.empty()) << afterLoss.front();
  // What the file holds ends with the interstitial's rows, in order.
  ASSERT_GE(rows.size(), afterDone.size());
  EXPECT_EQ(std::vector(rows.end() - static_cast<ptrdiff_t>(afterDone.size()), rows.end()), afterDone);

  // The secrets went nowhere: no log line, no outbox row.
  for (const auto& text : lines) {
    EXPECT_EQ(text.find(kSecretSentinel), std::string::npos) << text;
    EXPECT_EQ(text.find(kTokenSentinel), std::string::npos) << text;
  }
  for (const auto& row : rows) {
    EXPECT_EQ(row.find(kSecretSentinel), std::string::npos) << row;
    EXPECT_EQ(row.find(kTokenSentinel), std::string::npos) << row;
  }
  // The attribution platform confirmed its event through the service's callback.
  EXPECT_NE(
      std::find_if(lines.begin(), lines.end(),
                   [](const std::string& l) {
                     return l.find("Adjust, event successfully tracked - event recorded in the outbox") !=
                            std::string::npos;
                   }),
      lines.end());
}

}  // namespace
