#pragma once
// Our layer under the GameAnalytics platform, holding only what the platform hands to the
// service: a component on the host object, the event-submission switch, the start, and design,
// progression and ad events. The local implementation checks each event against the service's
// published rules and writes it to the outbox; the recording one notes every call for tests.
#include <string_view>

namespace engine {
class GameObject;
}

namespace Orvane::MarketingSDK::Production::Services {

class GameAnalyticsService {
 public:
  enum class ProgressionStatus { Undefined, Start, Complete, Fail };
  enum class AdAction { Undefined, Request, Loaded, Show, FailedShow, Clicked, RewardReceived };
  enum class AdType { Undefined, Banner, Interstitial, RewardedVideo };
  enum class NoAdReason { Undefined, Unknown, NoFill, InternalError, Offline };

  virtual ~GameAnalyticsService() = default;

  // Puts the service's component on the object (a second call finds the first one).
  virtual void AddComponent(engine::GameObject& host) = 0;
  // While off, nothing is submitted.
  virtual void SetEventSubmission(bool enabled) = 0;
  virtual void Start() = 0;
  virtual void SendDesignEvent(std::string_view eventId) = 0;
  virtual void SendProgressionEvent(ProgressionStatus status, std::string_view level1,
                                    std::string_view level2, std::string_view level3) = 0;
  virtual void SendAdEvent(AdAction action, AdType type, std::string_view adSdkName,
                           std::string_view adPlacement) = 0;
  virtual void SendAdEvent(AdAction action, AdType type, std::string_view adSdkName,
                           std::string_view adPlacement, NoAdReason noAdReason) = 0;
};

// "Start", "Complete", "Fail", "Undefined".
const char* ToString(GameAnalyticsService::ProgressionStatus status);
const char* ToString(GameAnalyticsService::AdAction action);
const char* ToString(GameAnalyticsService::AdType type);
const char* ToString(GameAnalyticsService::NoAdReason reason);

}  // namespace Orvane::MarketingSDK::Production::Services
