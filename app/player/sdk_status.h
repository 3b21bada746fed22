#pragma once
// A snapshot of the live marketing SDK for the debug panel's SDK page: each manager's start
// moment, platform and readiness, the consent status, the remote-config fetch, the interstitial
// cooldown left and each analytics platform. It reads no setting, so no key or token can show.
#include <optional>
#include <string>
#include <vector>

namespace app {

struct SdkStatus {
  struct Manager {
    std::string name;                 // "Ads", "AppTracking", ...
    std::string startMoment;          // "SDKInitialize after 1 s", "ConsentResult", ...
    std::string platform;             // the platform's registered type name; "" when it has none
    std::optional<bool> initialized;  // the platform's readiness, where the platform tells it
  };
  struct AnalyticsPlatform {
    std::string id;
    bool initialized = false;
  };

  bool running = false;  // the SDK found its settings and is the live instance
  std::vector<Manager> managers;
  std::string consentStatus;       // stored consent
  std::string finalConsentStatus;  // with the tracking permission
  bool remoteFetched = false;
  bool loadingCompleted = false;
  float interstitialCooldownLeft = 0.0f;  // seconds; 0 once over
  std::vector<AnalyticsPlatform> analytics;

  // Reads the live SDK; running is false (and the rest empty) without one.
  static SdkStatus Read();
};

}  // namespace app
