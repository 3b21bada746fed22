/*
 * Keeps one set of service layers and their outbox per world, and builds a local layer the first
 * time an empty slot is asked for. The accessors go through State() to the current world's hub and
 * then through InstalledOrLocal, which also opens the outbox if needed. Installing or resetting
 * clears the hub first, so references handed out earlier must not be used afterwards.
 */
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
  // Kept until a local service first needs the outbox.
  std::function<std::unique_ptr<Outbox>()> open;
  // Declared after outbox, so it is destroyed before it: members go in reverse order.
  ServiceHub::Services services;

  void Clear() {
    services = {};
    outbox.reset();
    open = nullptr;
  }
  // A factory that is unset or returns null leads to the in-memory outbox.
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

// The installed service of a slot, or its local one over the local outbox.
template <class Local, class Service>
Service& InstalledOrLocal(std::unique_ptr<Service>& slot) {
  // Fills the slot, so later calls return the same object until the hub is cleared.
  if (!slot) slot = std::make_unique<Local>(State().LocalOutbox());
  return *slot;
}

GameAnalyticsService& ServiceHub::GameAnalytics() {
  return InstalledOrLocal<LocalGameAnalyticsService>(State().services.gameAnalytics);
}
FirebaseService& ServiceHub::Firebase() {
  return InstalledOrLocal<LocalFirebaseService>(State().services.firebase);
}
FacebookService& ServiceHub::Facebook() {
  return InstalledOrLocal<LocalFacebookService>(State().services.facebook);
}
AdjustService& ServiceHub::Adjust() { return InstalledOrLocal<LocalAdjustService>(State().services.adjust); }

void ServiceHub::Install(Services services) {
  Hub& hub = State();
  // Drops the old outbox and factory too, so an empty slot does not write to the outbox of an
  // earlier InstallLocal.
  hub.Clear();
  hub.services = std::move(services);
}

void ServiceHub::InstallLocal(std::unique_ptr<Outbox> outbox, engine::World& world) {
  engine::CurrentWorldScope current(world);  // the hub of that world
  Hub& hub = State();
  hub.Clear();
  hub.outbox = std::move(outbox);
  // A second install in the same world keeps the commit system it already has.
  if (!world.GetSystem<OutboxCommitSystem>()) world.AddSystem<OutboxCommitSystem>();
}

void ServiceHub::InstallLocal(std::function<std::unique_ptr<Outbox>()> open, engine::World& world) {
  InstallLocal(std::unique_ptr<Outbox>(), world);
  State().open = std::move(open);
}

Outbox* ServiceHub::CurrentOutbox() { return State().outbox.get(); }

void ServiceHub::Reset() { State().Clear(); }

}  // namespace Orvane::MarketingSDK::Production::Services
