/*
 * Gives the GameAnalytics enums as text. The local service stores these strings as event names and
 * parameter values in the outbox, so changing one makes new rows differ from those already stored.
 * In each function Undefined and values outside the enum share the return after the switch.
 */
#include "marketing_sdk/production/services/game_analytics_service.h"

namespace Orvane::MarketingSDK::Production::Services {

const char* ToString(GameAnalyticsService::ProgressionStatus status) {
  using S = GameAnalyticsService::ProgressionStatus;
  switch (status) {
    case S::Start: return "Start";
    case S::Complete: return "Complete";
    case S::Fail: return "Fail";
    // With no default label, a compiler can warn when a new enumerator has no case here.
    case S::Undefined: break;
  }
  return "Undefined";
}

const char* ToString(GameAnalyticsService::AdAction action) {
  using A = GameAnalyticsService::AdAction;
  switch (action) {
    case A::Request: return "Request";
    case A::Loaded: return "Loaded";
    case A::Show: return "Show";
    case A::FailedShow: return "FailedShow";
    case A::Clicked: return "Clicked";
    case A::RewardReceived: return "RewardReceived";
    case A::Undefined: break;
  }
  return "Undefined";
}

const char* ToString(GameAnalyticsService::AdType type) {
  using T = GameAnalyticsService::AdType;
  switch (type) {
    case T::Banner: return "Banner";
    case T::Interstitial: return "Interstitial";
    case T::RewardedVideo: return "RewardedVideo";
    case T::Undefined: break;
  }
  return "Undefined";
}

const char* ToString(GameAnalyticsService::NoAdReason reason) {
  using R = GameAnalyticsService::NoAdReason;
  switch (reason) {
    // Unknown is a reason in its own right and stays distinct from Undefined in the text.
    case R::Unknown: return "Unknown";
    case R::NoFill: return "NoFill";
    case R::InternalError: return "InternalError";
    case R::Offline: return "Offline";
    case R::Undefined: break;
  }
  return "Undefined";
}

}  // namespace Orvane::MarketingSDK::Production::Services
