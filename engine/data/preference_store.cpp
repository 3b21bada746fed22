#include "engine/data/preference_store.h"

#include <sqlite3.h>

#include <cstdlib>
#include <limits>

#include "engine/core/log.h"
#include "engine/data/sqlite_store_file.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

enum ValueType : int { kInt = 0, kFloat = 1, kText = 2 };

constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) WITHOUT "
    "ROWID";
constexpr SqliteStoreFile::Spec kSpec{"PreferenceStore", "prefs", "preferences are not saved this run",
                                      "starting with defaults"};

}  // namespace

fs::path PreferenceStore::DefaultDataDirectory(std::string_view appFolder) {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  if (xdg != nullptr && *xdg != '\0' && fs::path(xdg).is_absolute()) return fs::path(xdg) / appFolder;
  const char* home = std::getenv("HOME");
  if (home != nullptr && *home != '\0') return fs::path(home) / ".local" / "share" / appFolder;
  std::error_code ec;
  return fs::current_path(ec) / appFolder;
}

std::unique_ptr<PreferenceStore> PreferenceStore::OpenInMemory() {
  std::unique_ptr<PreferenceStore> store(new PreferenceStore());
  std::string error;
  if (store->Open(":memory:", error) != SqliteStoreFile::OpenStatus::Ok) {
    // Without SQLite the store still works, as a plain map.
    Log::Error("PreferenceStore: in-memory database unavailable ({}); values are not stored", error);
  }
  return store;
}

std::unique_ptr<PreferenceStore> PreferenceStore::OpenInFolder(const fs::path& folder) {
  if (folder.empty()) {
    Log::Error("PreferenceStore: no data folder given; preferences are not saved this run");
    return OpenInMemory();
  }
  const fs::path& dir = folder;
  std::error_code ec;
  fs::create_directories(dir, ec);
  if (ec) {
    Log::Error("PreferenceStore: cannot create the data folder {} ({}); preferences are not saved this run",
               dir.string(), ec.message());
    return OpenInMemory();
  }
  return OpenFile(dir / kFileName);
}

std::unique_ptr<PreferenceStore> PreferenceStore::OpenFile(const fs::path& file) {
  return OpenOrFallBack(file);
}

std::unique_ptr<PreferenceStore> PreferenceStore::OpenOrFallBack(const fs::path& file) {
  std::unique_ptr<PreferenceStore> store(new PreferenceStore());
  store->_file = file;
  const bool opened = SqliteStoreFile::OpenFile(
      file, kSpec,
      [&store](const std::string& location, std::string& error) { return store->Open(location, error); });
  return opened ? std::move(store) : OpenInMemory();
}

SqliteStoreFile::OpenStatus PreferenceStore::Open(const std::string& location, std::string& error) {
  Close();
  // The columns and the key's uniqueness the writes rely on.
  auto probe = [this](sqlite3*, std::string& e) {
    Statement check;
    return Prepare("SELECT key, type, value FROM prefs", check, e) &&
           Prepare("INSERT INTO prefs(key, type, value) VALUES(?1, ?2, ?3) ON CONFLICT(key) DO NOTHING",
                   check, e);
  };
  auto setUp = [this](sqlite3*, std::string& e) {
    if (sqlite3_exec(_db, kSchema, nullptr, nullptr, nullptr) != SQLITE_OK) {
      e = sqlite3_errmsg(_db);
      return false;
    }
    return Prepare("BEGIN IMMEDIATE", _begin, e) && Prepare("COMMIT", _commit, e) &&
           Prepare("ROLLBACK", _rollback, e) &&
           Prepare(
               "INSERT INTO prefs(key, type, value) VALUES(?1, ?2, ?3) "
               "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value",
               _upsert, e) &&
           Prepare("DELETE FROM prefs WHERE key = ?1", _delete, e) &&
           Prepare("DELETE FROM prefs", _clear, e) && Load(e);
  };
  const auto status = SqliteStoreFile::Open(location, kSpec, probe, setUp, _db, error);
  if (status != SqliteStoreFile::OpenStatus::Ok) Close();
  return status;
}

bool PreferenceStore::Load(std::string& error) {
  Statement select;
  if (!Prepare("SELECT key, type, value FROM prefs", select, error)) return false;
  _entries.clear();
  _dirty.clear();
  _liveCount = 0;
  int rc;
  while ((rc = sqlite3_step(select.get())) == SQLITE_ROW) {
    sqlite3_stmt* s = select.get();
    const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
    const std::string keyText(key ? key : "", static_cast<size_t>(sqlite3_column_bytes(s, 0)));
    const int type = sqlite3_column_int(s, 1);
    const int storage = sqlite3_column_type(s, 2);
    std::optional<PreferenceValue> value;
    if (type == kInt && storage == SQLITE_INTEGER) {
      const sqlite3_int64 v = sqlite3_column_int64(s, 2);
      if (v >= std::numeric_limits<int32_t>::min() && v <= std::numeric_limits<int32_t>::max())
        value = static_cast<int32_t>(v);
    } else if (type == kFloat && (storage == SQLITE_FLOAT || storage == SQLITE_INTEGER)) {
      value = static_cast<float>(sqlite3_column_double(s, 2));
    } else if (type == kText && storage == SQLITE_TEXT) {
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, 2));
      value = std::string(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(s, 2)));
    }
    if (!value) {
      Log::Warning("PreferenceStore: {}: ignoring the unreadable value of '{}'", _file.string(), keyText);
      continue;
    }
    _entries.emplace(keyText, Entry{std::move(*value), true, false});
    ++_liveCount;
  }
  if (rc != SQLITE_DONE) {
    error = sqlite3_errmsg(_db);
    return false;
  }
  return true;
}

void PreferenceStore::Close() {
  for (Statement* s : {&_begin, &_commit, &_rollback, &_upsert, &_delete, &_clear}) s->reset();
  SqliteStoreFile::Close(_db);
}

PreferenceStore::~PreferenceStore() {
  Commit();
  Close();
}

const PreferenceValue* PreferenceStore::Find(std::string_view key) const {
  const auto it = _entries.find(key);
  return it != _entries.end() && it->second.present ? &it->second.value : nullptr;
}

bool PreferenceStore::HasKey(std::string_view key) const { return Find(key) != nullptr; }

int32_t PreferenceStore::GetInt(std::string_view key, int32_t fallback) const {
  const auto* v = Find(key);
  return v && std::holds_alternative<int32_t>(*v) ? std::get<int32_t>(*v) : fallback;
}

float PreferenceStore::GetFloat(std::string_view key, float fallback) const {
  const auto* v = Find(key);
  return v && std::holds_alternative<float>(*v) ? std::get<float>(*v) : fallback;
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view fallback) const {
  const auto* v = Find(key);
  return v && std::holds_alternative<std::string>(*v) ? std::get<std::string>(*v) : std::string(fallback);
}

PreferenceStore::Entry& PreferenceStore::Touch(std::string_view key) {
  auto it = _entries.find(key);
  if (it == _entries.end()) it = _entries.emplace(std::string(key), Entry{int32_t{0}, false, false}).first;
  Entry& e = it->second;
  if (!e.present) ++_liveCount;
  e.present = true;
  if (!e.dirty) {
    e.dirty = true;
    _dirty.push_back(&*it);
  }
  return e;
}

void PreferenceStore::SetInt(std::string_view key, int32_t value) { Touch(key).value = value; }

void PreferenceStore::SetFloat(std::string_view key, float value) { Touch(key).value = value; }

void PreferenceStore::SetString(std::string_view key, std::string_view value) {
  Entry& e = Touch(key);
  if (auto* text = std::get_if<std::string>(&e.value)) {
    text->assign(value);  // keeps the buffer
  } else {
    e.value = std::string(value);
  }
}

bool PreferenceStore::DeleteKey(std::string_view key) {
  const auto it = _entries.find(key);
  if (it == _entries.end() || !it->second.present) return false;
  Entry& e = it->second;
  e.present = false;
  --_liveCount;
  if (!e.dirty) {
    e.dirty = true;
    _dirty.push_back(&*it);
  }
  return true;
}

void PreferenceStore::DeleteAll() {
  _entries.clear();
  _dirty.clear();
  _liveCount = 0;
  _clearPending = true;
}

std::vector<std::string> PreferenceStore::Keys() const {
  std::vector<std::string> keys;
  for (const auto& [key, e] : _entries)
    if (e.present) keys.push_back(key);
  return keys;
}

bool PreferenceStore::WriteDirty() {
  const auto run = &engine::SqliteStoreFile::Run;
  if (!run(_begin.get())) return false;
  bool ok = !_clearPending || run(_clear.get());
  for (size_t i = 0; ok && i < _dirty.size(); ++i) {
    const auto& [key, e] = *_dirty[i];
    sqlite3_stmt* s = e.present ? _upsert.get() : _delete.get();
    sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    if (e.present) {
      if (const auto* i32 = std::get_if<int32_t>(&e.value)) {
        sqlite3_bind_int(s, 2, kInt);
        sqlite3_bind_int(s, 3, *i32);
      } else if (const auto* f = std::get_if<float>(&e.value)) {
        sqlite3_bind_int(s, 2, kFloat);
        sqlite3_bind_double(s, 3, static_cast<double>(*f));
      } else {
        const auto& text = std::get<std::string>(e.value);
        sqlite3_bind_int(s, 2, kText);
        sqlite3_bind_text(s, 3, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
      }
    }
    ok = run(s);
    sqlite3_clear_bindings(s);
  }
  if (ok && run(_commit.get())) return true;
  run(_rollback.get());
  return false;
}

bool PreferenceStore::Commit() {
  if (!HasPendingWrites()) return true;
  if (_db != nullptr && !WriteDirty()) {
    if (!_failureLogged)
      Log::Error("PreferenceStore: cannot write {} ({}); retrying at the next commit",
                 IsInMemory() ? std::string("the in-memory store") : _file.string(), sqlite3_errmsg(_db));
    _failureLogged = true;
    return false;
  }
  _failureLogged = false;
  _clearPending = false;
  for (auto* item : _dirty) {
    item->second.dirty = false;
    if (!item->second.present) _entries.erase(_entries.find(item->first));
  }
  _dirty.clear();
  return true;
}

}  // namespace engine
