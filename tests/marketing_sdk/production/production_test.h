#pragma once
// A test world for the production platforms: the SDK test world with the production platforms
// registered, recording service layers installed (every call in one log), a live SDK as the
// platforms' host, and settings holding sentinel secrets that no log line may ever show.
#include <memory>
#include <string>

#include "marketing_sdk/core/settings.h"
#include "marketing_sdk/production/production_platforms.h"
#include "marketing_sdk/production/services/recording/recording_adjust_service.h"
#include "marketing_sdk/production/services/recording/recording_facebook_service.h"
#include "marketing_sdk/production/services/recording/recording_firebase_service.h"
#include "marketing_sdk/production/services/recording/recording_game_analytics_service.h"
#include "marketing_sdk/production/services/service_hub.h"
#include "tests/marketing_sdk/support/sdk_test.h"

namespace Orvane::MarketingSDK::testing {

namespace Services = Production::Services;

// Values no line of output may hold.
inline constexpr const char* kSecretSentinel = "SECRET-7f3a9c";
inline constexpr const char* kAppTokenSentinel = "APPTOKEN-5e1d2b";

class ProductionTest : public SdkTest {
 protected:
  void SetUp() override {
    SdkTest::SetUp();
    Production::RegisterProductionPlatforms();
    InstallRecordingServices();
    host = Boot();
    settings.SDKConfigs.GameAnalyticsAndroidGameKey = "game-key";
    settings.SDKConfigs.GameAnalyticsAndroidSecretKey = kSecretSentinel;
    settings.SDKConfigs.GameAnalyticsIOSGameKey = "ios-game-key";
    settings.SDKConfigs.GameAnalyticsIOSSecretKey = kSecretSentinel;
    settings.SDKConfigs.FacebookAppId = "facebook-app";
    settings.SDKConfigs.AdjustAppToken = kAppTokenSentinel;
    log().Clear();  // the host's creation lines
  }
  void TearDown() override {
    for (const auto& e : _everyLine.entries) {
      EXPECT_EQ(e.text.find(kSecretSentinel), std::string::npos) << e.text;
      EXPECT_EQ(e.text.find(kAppTokenSentinel), std::string::npos) << e.text;
    }
    for (const auto& call : calls.calls) {
      EXPECT_EQ(call.find(kSecretSentinel), std::string::npos) << call;
      EXPECT_EQ(call.find(kAppTokenSentinel), std::string::npos) << call;
    }
    SdkTest::TearDown();
  }

  void InstallRecordingServices() {
    Services::ServiceHub::Services s;
    s.gameAnalytics = std::make_unique<Services::RecordingGameAnalyticsService>(calls);
    s.firebase = std::make_unique<Services::RecordingFirebaseService>(calls);
    s.facebook = std::make_unique<Services::RecordingFacebookService>(calls);
    s.adjust = std::make_unique<Services::RecordingAdjustService>(calls);
    gameAnalytics = static_cast<Services::RecordingGameAnalyticsService*>(s.gameAnalytics.get());
    firebase = static_cast<Services::RecordingFirebaseService*>(s.firebase.get());
    facebook = static_cast<Services::RecordingFacebookService*>(s.facebook.get());
    adjust = static_cast<Services::RecordingAdjustService*>(s.adjust.get());
    Services::ServiceHub::Install(std::move(s));
  }

  // The SDK lines' messages at a level ("INFO", "WARNING", "ERROR"), in order.
  std::vector<std::string> Messages(const std::string& level) const {
    std::vector<std::string> out;
    for (const auto& line : SdkLines())
      if (line.level == level) out.push_back(line.message);
    return out;
  }

  Services::ServiceCallLog calls;
  Services::RecordingGameAnalyticsService* gameAnalytics = nullptr;
  Services::RecordingFirebaseService* firebase = nullptr;
  Services::RecordingFacebookService* facebook = nullptr;
  Services::RecordingAdjustService* adjust = nullptr;
  Core::MarketingSDK* host = nullptr;
  Core::Settings settings;

 private:
  engine::CapturingLogSink _everyLine;  // never cleared, for the secret check
};

}  // namespace Orvane::MarketingSDK::testing
