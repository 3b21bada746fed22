#pragma once
// Stored preferences: a static facade over the current PreferenceStore. A read with another
// type than the key was written with gives the default. Values set during a frame are stored
// at its end (PreferenceCommitSystem), on Save, on pause and on quit.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/event.h"
#include "engine/core/value.h"
#include "engine/data/preference_store.h"

namespace engine {

class PlayerPrefs {
 public:
  static bool HasKey(std::string_view key);
  static int32_t GetInt(std::string_view key, int32_t defaultValue = 0);
  static float GetFloat(std::string_view key, float defaultValue = 0.0f);
  static std::string GetString(std::string_view key, std::string_view defaultValue = "");
  static void SetInt(std::string_view key, int32_t value);
  static void SetFloat(std::string_view key, float value);
  static void SetString(std::string_view key, std::string_view value);
  static void DeleteKey(std::string_view key);
  static void DeleteAll();
  // Writes what is pending now.
  static void Save();

  // The store in use: an in-memory one until Install is called.
  static PreferenceStore& Store();
  // Replaces the store (null: a fresh in-memory one); the old one stores what was pending.
  static void Install(std::unique_ptr<PreferenceStore> store);

  // Every set and delete, after it happened: the key and the new value (none for a delete).
  static Event<std::string_view, const Value&>& Written();
  // Raised by DeleteAll, after it happened.
  static Event<>& AllDeleted();
};

}  // namespace engine
