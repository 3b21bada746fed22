/*
 * Both hooks look up the hub's current outbox at each call and do nothing when there is none.
 */
#include "marketing_sdk/production/services/outbox_commit_system.h"

#include "marketing_sdk/production/services/outbox.h"
#include "marketing_sdk/production/services/service_hub.h"

namespace Orvane::MarketingSDK::Production::Services {

void OutboxCommitSystem::Commit() {
  if (Outbox* outbox = ServiceHub::CurrentOutbox(); outbox && outbox->HasPendingRows()) outbox->Commit();
}

void OutboxCommitSystem::OnApplicationPause(bool paused) {
  // A pause may be the last chance to write before the system kills the process.
  if (!paused) return;
  if (Outbox* outbox = ServiceHub::CurrentOutbox()) outbox->Commit();
}

}  // namespace Orvane::MarketingSDK::Production::Services
