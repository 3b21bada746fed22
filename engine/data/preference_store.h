#pragma once
// The key-value store behind PlayerPrefs: key -> 32-bit integer, float or text, in SQLite (a
// rollback journal, synchronous=FULL: a commit is in the main file when it returns, so no
// write-ahead log can hold progress that a damaged log would lose). Reads come from memory;
// writes are kept in memory and written by Commit in one transaction (the world commits at the
// end of every frame that wrote, and on pause and quit), so a crash loses at most the current
// frame and never leaves a half-written store.
// Every row carries a checksum of its key, type and value: a row that fails it (a flipped bit
// that SQLite's own checks cannot see) is dropped with a Warning and the rest is kept.
// A store file that cannot be opened or is damaged is moved aside with a timestamp (never
// overwritten), both paths are logged, and a fresh store with defaults is used instead. A store
// written in write-ahead-log mode (older builds) is opened, its log applied, and kept; log
// frames SQLite drops as damaged are reported as a Warning.
// Main thread only.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

#include "engine/data/sqlite_store_file.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

using PreferenceValue = std::variant<int32_t, float, std::string>;

class PreferenceStore {
 public:
  static constexpr const char* kFileName = "preferences.db";

  // The app's folder under the user's data directory: $XDG_DATA_HOME/<appFolder>/ when
  // XDG_DATA_HOME is an absolute path, else ~/.local/share/<appFolder>/.
  static std::filesystem::path DefaultDataDirectory(std::string_view appFolder);
  // A store that lives in memory only (tests, and the fallback when no file can be used).
  static std::unique_ptr<PreferenceStore> OpenInMemory();
  // The store file kFileName in folder, the folder created when missing. Never fails: a damaged
  // file is moved aside, an unusable (or empty) folder gives an in-memory store; both are logged.
  static std::unique_ptr<PreferenceStore> OpenInFolder(const std::filesystem::path& folder);
  // The same for a store file of any name.
  static std::unique_ptr<PreferenceStore> OpenFile(const std::filesystem::path& file);

  ~PreferenceStore();  // commits what is pending
  PreferenceStore(const PreferenceStore&) = delete;
  PreferenceStore& operator=(const PreferenceStore&) = delete;

  bool HasKey(std::string_view key) const;
  // The stored value when it exists and has this type, else the fallback.
  int32_t GetInt(std::string_view key, int32_t fallback = 0) const;
  float GetFloat(std::string_view key, float fallback = 0.0f) const;
  std::string GetString(std::string_view key, std::string_view fallback = {}) const;
  // The stored value of any type, or none.
  const PreferenceValue* Find(std::string_view key) const;

  // A set replaces the key's value and type. Reusing a key allocates nothing.
  void SetInt(std::string_view key, int32_t value);
  void SetFloat(std::string_view key, float value);
  void SetString(std::string_view key, std::string_view value);
  // True when the key existed.
  bool DeleteKey(std::string_view key);
  void DeleteAll();

  // Writes the pending changes in one transaction; true when they are stored (or there were
  // none). On failure they stay pending for the next commit, and the failure is logged once.
  bool Commit();
  bool HasPendingWrites() const { return _clearPending || !_dirty.empty(); }

  // The checksum stored with a row (64-bit FNV-1a of type, key and value).
  static int64_t RowChecksum(std::string_view key, const PreferenceValue& value);

  bool IsInMemory() const { return _file.empty(); }
  // The store file; empty for an in-memory store.
  const std::filesystem::path& file() const { return _file; }
  size_t Count() const { return _liveCount; }
  // Every key with a value, in no particular order.
  std::vector<std::string> Keys() const;

 private:
  struct Entry {
    PreferenceValue value;
    bool present = true;  // false: deleted, waiting for the commit
    bool dirty = false;
  };
  struct StringHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  using Statement = engine::SqliteStoreFile::Statement;
  using Map = std::unordered_map<std::string, Entry, StringHash, std::equal_to<>>;
  PreferenceStore() = default;
  static std::unique_ptr<PreferenceStore> OpenOrFallBack(const std::filesystem::path& file);
  SqliteStoreFile::OpenStatus Open(const std::string& location, std::string& error);
  bool Prepare(const char* sql, Statement& out, std::string& error) const {
    return engine::SqliteStoreFile::Prepare(_db, sql, out, error);
  }
  bool Load(std::string& error);
  bool Migrate(std::string& error);
  void ReportDroppedLogFrames(uint64_t framesInLog);
  void Close();
  bool WriteDirty(std::string& error);
  Entry& Touch(std::string_view key);

  sqlite3* _db = nullptr;
  std::filesystem::path _file;
  Statement _begin, _commit, _rollback, _upsert, _delete, _clear;
  Map _entries;
  std::vector<Map::value_type*> _dirty;
  size_t _liveCount = 0;
  bool _clearPending = false;
  bool _failureLogged = false;
  bool _migrating = false;  // the open of a store without row checksums
};

}  // namespace engine
