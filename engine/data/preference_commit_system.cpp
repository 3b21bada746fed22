/*
 * Hands pending preference writes to PlayerPrefs; pausing and destruction save without asking, as
 * an empty commit returns at once.
 */
#include "engine/data/preference_commit_system.h"

#include "engine/data/player_prefs.h"

namespace engine {

PreferenceCommitSystem::~PreferenceCommitSystem() { PlayerPrefs::Save(); }

void PreferenceCommitSystem::Commit() {
  if (PlayerPrefs::Store().HasPendingWrites()) PlayerPrefs::Save();
}

void PreferenceCommitSystem::OnApplicationPause(bool /*paused*/) { PlayerPrefs::Save(); }

}  // namespace engine
