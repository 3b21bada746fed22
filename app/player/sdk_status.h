#pragma once
// A snapshot of the live marketing SDK for the debug panel's SDK page: each manager's start
// moment, platform and readiness, the consent status, the remote-config fetch, the interstitial
// cooldown left, each analytics platform, and the local services' outbox (its count per service
// and its last ten events). It reads no setting, so no key or token can show; the outbox holds
// none either.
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
  struct OutboxEvent {
    std::string time;  // UTC, HH:mm:ss
    std::string service, kind, name, parameters;
  };
  struct Outbox {
    bool inUse = false;  // a local service was used this run
    std::string file;    // "" when it lives in memory
    int64_t count = 0;
    std::vector<std::pair<std::string, int64_t>> perService;
    std::vector<OutboxEvent> last;  // oldest first
  };
  static constexpr size_t kOutboxEventsShown = 10;

  bool running = false;  // the SDK found its settings and is the live instance
  std::vector<Manager> managers;
  std::string consentStatus;       // stored consent
  std::string finalConsentStatus;  // with the tracking permission
  bool remoteFetched = false;
  bool loadingCompleted = false;
  float interstitialCooldownLeft = 0.0f;  // seconds; 0 once over
  std::vector<AnalyticsPlatform> analytics;
  Outbox outbox;

  // Reads the live SDK; running is false (and the rest empty) without one.
  static SdkStatus Read();
};

}  // namespace app
