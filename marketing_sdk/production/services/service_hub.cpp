#include "marketing_sdk/production/services/service_hub.h"

#include "engine/core/world.h"
#include "engine/core/world_local.h"
#include "marketing_sdk/production/services/adjust_service.h"
#include "marketing_sdk/production/services/facebook_service.h"
#include "marketing_sdk/production/services/firebase_service.h"
#include "marketing_sdk/production/services/game_analytics_service.h"
#include "marketing_sdk/production/services/local/local_adjust_service.h"
#include "marketing_sdk/production/services/local/local_facebook_service.h"
#include "marketing_sdk/production/services/local/local_firebase_service.h"
#include "marketing_sdk/production/services/local/local_game_analytics_service.h"
#include "marketing_sdk/production/services/outbox.h"
#include "marketing_sdk/production/services/outbox_commit_system.h"

namespace Orvane::MarketingSDK::Production::Services {
namespace {

struct Hub {
  // The services point into the outbox: they go first.
  std::unique_ptr<Outbox> outbox;
  std::function<std::unique_ptr<Outbox>()> open;
  ServiceHub::Services services;

  void Clear() {
    services = {};
    outbox.reset();
    open = nullptr;
  }
  Outbox& LocalOutbox() {
    if (!outbox) outbox = open ? open() : nullptr;
    if (!outbox) outbox = Outbox::OpenInMemory();
    return *outbox;
  }
};

Hub& State() {
  static engine::WorldLocal<Hub> slot;  // each world has its own
  return slot.Get();
}

}  // namespace

GameAnalyticsService& ServiceHub::GameAnalytics() {
  Hub& hub = State();
  if (!hub.services.gameAnalytics)
    hub.services.gameAnalytics = std::make_unique<LocalGameAnalyticsService>(hub.LocalOutbox());
  return *hub.services.gameAnalytics;
}

FirebaseService& ServiceHub::Firebase() {
  Hub& hub = State();
  if (!hub.services.firebase)
    hub.services.firebase = std::make_unique<LocalFirebaseService>(hub.LocalOutbox());
  return *hub.services.firebase;
}

FacebookService& ServiceHub::Facebook() {
  Hub& hub = State();
  if (!hub.services.facebook)
    hub.services.facebook = std::make_unique<LocalFacebookService>(hub.LocalOutbox());
  return *hub.services.facebook;
}

AdjustService& ServiceHub::Adjust() {
  Hub& hub = State();
  if (!hub.services.adjust) hub.services.adjust = std::make_unique<LocalAdjustService>(hub.LocalOutbox());
  return *hub.services.adjust;
}

void ServiceHub::Install(Services services) {
  Hub& hub = State();
  hub.Clear();
  hub.services = std::move(services);
}

void ServiceHub::InstallLocal(std::unique_ptr<Outbox> outbox, engine::World& world) {
  engine::CurrentWorldScope current(world);  // the hub of that world
  Hub& hub = State();
  hub.Clear();
  hub.outbox = std::move(outbox);
  if (!world.GetSystem<OutboxCommitSystem>()) world.AddSystem<OutboxCommitSystem>();
}

void ServiceHub::InstallLocal(std::function<std::unique_ptr<Outbox>()> open, engine::World& world) {
  InstallLocal(std::unique_ptr<Outbox>(), world);
  State().open = std::move(open);
}

Outbox* ServiceHub::CurrentOutbox() { return State().outbox.get(); }

void ServiceHub::Reset() { State().Clear(); }

}  // namespace Orvane::MarketingSDK::Production::Services
