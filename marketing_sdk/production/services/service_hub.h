#pragma once
// The service layers the production platforms reach: one of each, process-wide, like the outside
// services they stand for. Until others are installed the local ones are used, writing to an
// outbox kept in memory (nothing leaves the process and nothing is kept). The player installs
// the local ones over the outbox file of its data folder; tests install recording ones.
// Main thread only.
#include <functional>
#include <memory>

namespace engine {
class World;
}

namespace Orvane::MarketingSDK::Production::Services {

class AdjustService;
class FacebookService;
class FirebaseService;
class GameAnalyticsService;
class Outbox;

class ServiceHub {
 public:
  struct Services {
    std::unique_ptr<GameAnalyticsService> gameAnalytics;
    std::unique_ptr<FirebaseService> firebase;
    std::unique_ptr<FacebookService> facebook;
    std::unique_ptr<AdjustService> adjust;
  };

  static GameAnalyticsService& GameAnalytics();
  static FirebaseService& Firebase();
  static FacebookService& Facebook();
  static AdjustService& Adjust();

  // Installs these services (an empty slot gets its local one, over an in-memory outbox).
  static void Install(Services services);
  // Installs the local services over this outbox, committed at the end of every frame of world
  // (and when the app pauses). Call outside a frame.
  static void InstallLocal(std::unique_ptr<Outbox> outbox, engine::World& world);
  // The same over the outbox open makes when a local service is first used (so a run that
  // uses none leaves no file).
  static void InstallLocal(std::function<std::unique_ptr<Outbox>()> open, engine::World& world);
  // The local services' outbox; null until one of them is used, or while others are installed.
  static Outbox* CurrentOutbox();
  // Back to nothing installed (tests).
  static void Reset();
};

}  // namespace Orvane::MarketingSDK::Production::Services
