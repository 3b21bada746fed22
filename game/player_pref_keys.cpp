/*
 * Keeps the sound setting in the player prefs as an integer; reading it can also write, since the
 * getter stores the default for a missing key.
 */
#include "game/player_pref_keys.h"

#include "engine/data/player_prefs.h"

int32_t PlayerPrefKeys::GetIsSoundEnabled() {
  if (!engine::PlayerPrefs::HasKey(IsSoundEnabled)) {
    SetIsSoundEnabled(1);
    return 1;
  }
  return engine::PlayerPrefs::GetInt(IsSoundEnabled, 1);
}

void PlayerPrefKeys::SetIsSoundEnabled(int32_t value) { engine::PlayerPrefs::SetInt(IsSoundEnabled, value); }
