/*
 * Forwards the static preference calls to one PreferenceStore, which shares a Prefs slot with two
 * events. A write changes the store first and raises its event afterwards, so a listener that
 * reads the key back sees the new state. Setters leave their change pending in the store, and Save
 * commits it.
 */
#include "engine/data/player_prefs.h"

#include "engine/core/world_local.h"

namespace engine {
namespace {

// The events live beside the store, not in it, so listeners stay registered when Install swaps the
// store.
struct Prefs {
  std::unique_ptr<PreferenceStore> store;  // made in memory on first use
  Event<std::string_view, const Value&> written;
  Event<> allDeleted;
};
Prefs& State() {
  static WorldLocal<Prefs> slot;
  return slot.Get();
}
std::unique_ptr<PreferenceStore>& Installed() { return State().store; }

void Report(std::string_view key, const Value& value) {
  auto& written = PlayerPrefs::Written();
  if (written.HasListeners()) written.Invoke(key, value);
}

}  // namespace

PreferenceStore& PlayerPrefs::Store() {
  auto& store = Installed();
  if (!store) store = PreferenceStore::OpenInMemory();
  return *store;
}

void PlayerPrefs::Install(std::unique_ptr<PreferenceStore> store) {
  // The assignment destroys the old store, so a reference obtained from Store() must not be kept
  // across this call.
  Installed() = store ? std::move(store) : PreferenceStore::OpenInMemory();
}

Event<std::string_view, const Value&>& PlayerPrefs::Written() { return State().written; }

Event<>& PlayerPrefs::AllDeleted() { return State().allDeleted; }

bool PlayerPrefs::HasKey(std::string_view key) { return Store().HasKey(key); }

int32_t PlayerPrefs::GetInt(std::string_view key, int32_t defaultValue) {
  return Store().GetInt(key, defaultValue);
}

float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) {
  return Store().GetFloat(key, defaultValue);
}

std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
  return Store().GetString(key, defaultValue);
}

void PlayerPrefs::SetInt(std::string_view key, int32_t value) {
  Store().SetInt(key, value);
  Report(key, Value(value));
}

void PlayerPrefs::SetFloat(std::string_view key, float value) {
  Store().SetFloat(key, value);
  Report(key, Value(value));
}

void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
  Store().SetString(key, value);
  // The text is copied only when someone listens.
  if (Written().HasListeners()) Written().Invoke(key, Value(std::string(value)));
}

void PlayerPrefs::DeleteKey(std::string_view key) {
  // The store's result is ignored, so listeners hear of a delete even when the key did not exist.
  Store().DeleteKey(key);
  Report(key, Value());
}

void PlayerPrefs::DeleteAll() {
  Store().DeleteAll();
  if (AllDeleted().HasListeners()) AllDeleted().Invoke();
}

void PlayerPrefs::Save() { Store().Commit(); }

}  // namespace engine
