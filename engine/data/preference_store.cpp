/*
 * Keeps preferences in a map that answers the reads, and uses SQLite as the durable copy behind
 * it. Opening a store prepares its statements, adds the checksum column where it is absent and
 * loads the rows into _entries. Setters and deletes change the map and queue the touched entries
 * in _dirty; Commit writes that queue in one transaction and clears it after success, so a failed
 * commit can be repeated. Elements of _dirty point into _entries, so the two must be changed
 * together. When a file cannot be opened, an in-memory store takes its place.
 */
#include "engine/data/preference_store.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <limits>

#include "engine/core/log.h"
#include "engine/data/sqlite_store_file.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// These numbers are written to the type column, so changing one makes existing rows unreadable or
// gives them another type.
enum ValueType : int { kInt = 0, kFloat = 1, kText = 2 };

// The value column declares no type, so SQLite keeps each value in the storage class it was bound
// with, which Load checks against the type column.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value, sum "
    "INTEGER) "
    "WITHOUT ROWID";
// The set-up step sets the rollback journal, after reading what a log of an older build holds.
constexpr SqliteStoreFile::Traits kTraits{"PreferenceStore", "prefs", "preferences are not saved this run",
                                          "starting with defaults", nullptr};

// Frames in a write-ahead log file, a torn last one included (0 when there is none).
uint64_t LogFrames(const fs::path& wal) {
  std::error_code ec;
  const uintmax_t size = fs::file_size(wal, ec);
  // A log of up to 32 bytes has room for its file header at most, so it holds no frame.
  if (ec || size <= 32) return 0;
  std::ifstream in(wal, std::ios::binary);
  unsigned char header[12] = {};
  in.read(reinterpret_cast<char*>(header), sizeof header);
  // The log stores its page size big-endian on every machine, so it is assembled byte by byte.
  uint32_t pageSize = (uint32_t{header[8]} << 24) | (uint32_t{header[9]} << 16) |
                      (uint32_t{header[10]} << 8) | uint32_t{header[11]};
  if (pageSize == 1) pageSize = 65536;
  // A damaged header leaves the page size unknown: count by SQLite's default.
  if (pageSize < 512 || pageSize > 65536 || (pageSize & (pageSize - 1)) != 0) pageSize = 4096;
  // Each frame is a 24-byte header and one page, and the division rounds up to count a torn frame.
  // With 4096-byte pages, a log of 8372 bytes has 8340 after its header, and (8340 + 4119) / 4120
  // gives 3: two whole frames and a torn one of 100 bytes.
  return (size - 32 + pageSize + 23) / (pageSize + 24);
}

// One running 64-bit FNV-1a hash: h carries over between calls, so several pieces fed in turn hash
// like one joined buffer.
void Mix(uint64_t& h, const void* data, size_t n) {
  const auto* bytes = static_cast<const unsigned char*>(data);
  for (size_t i = 0; i < n; ++i) {
    h ^= bytes[i];
    h *= 1099511628211ull;
  }
}

}  // namespace

// Hashes the type, the key's length, the key and the value's raw bytes. The length keeps the
// border between key and text: "ab" with "c" and "a" with "bc" would otherwise hash alike. The
// result is stored in the file, so changing the order of the variant's types or of these steps
// makes existing rows fail their check in Load.
int64_t PreferenceStore::RowChecksum(std::string_view key, const PreferenceValue& value) {
  uint64_t h = 14695981039346656037ull;
  const auto type = static_cast<unsigned char>(value.index());
  Mix(h, &type, 1);
  const auto keyLength = static_cast<uint32_t>(key.size());
  Mix(h, &keyLength, sizeof keyLength);
  Mix(h, key.data(), key.size());
  if (const auto* i = std::get_if<int32_t>(&value)) {
    Mix(h, i, sizeof *i);
  } else if (const auto* f = std::get_if<float>(&value)) {
    Mix(h, f, sizeof *f);
  } else {
    const auto& text = std::get<std::string>(value);
    Mix(h, text.data(), text.size());
  }
  int64_t out;
  // SQLite integers are signed, so the hash keeps its bits and changes only its type.
  std::memcpy(&out, &h, sizeof out);
  return out;
}

fs::path PreferenceStore::DefaultDataDirectory(std::string_view appFolder) {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  // A relative XDG_DATA_HOME is passed over, as the XDG rules ask, and the choice falls to HOME,
  // then to the current directory.
  if (xdg != nullptr && *xdg != '\0' && fs::path(xdg).is_absolute()) return fs::path(xdg) / appFolder;
  const char* home = std::getenv("HOME");
  if (home != nullptr && *home != '\0') return fs::path(home) / ".local" / "share" / appFolder;
  std::error_code ec;
  return fs::current_path(ec) / appFolder;
}

std::unique_ptr<PreferenceStore> PreferenceStore::OpenInMemory() {
  std::unique_ptr<PreferenceStore> store(new PreferenceStore());
  std::string error;
  // A failed open still returns a usable store: reads go to the map, and Commit skips the database
  // while _db is null.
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
      file, kTraits,
      [&store](const std::string& location, std::string& error) { return store->Open(location, error); });
  // The half-opened store is discarded here, and the caller gets an empty in-memory one instead of
  // null.
  if (!opened) return OpenInMemory();
  // A migrated store gets its row checksums, and damaged rows are deleted, at once.
  if (store->HasPendingWrites()) store->Commit();
  return store;
}

SqliteStoreFile::OpenStatus PreferenceStore::Open(const std::string& location, std::string& error) {
  Close();
  // Counted before SQLite reads (and may drop) the log an older build or a crash left.
  const uint64_t framesInLog = location == ":memory:" ? 0 : LogFrames(location + "-wal");
  // The columns and the key's uniqueness the writes rely on.
  auto probe = [this](sqlite3*, std::string& e) {
    Statement check;
    return Prepare("SELECT key, type, value FROM prefs", check, e) &&
           Prepare("INSERT INTO prefs(key, type, value) VALUES(?1, ?2, ?3) ON CONFLICT(key) DO NOTHING",
                   check, e);
  };
  // The order matters: the table must exist before Migrate looks for its sum column, the upsert
  // can be prepared only once that column is there, and Load comes last, when the statements that
  // will write its repairs are ready.
  auto setUp = [this, framesInLog](sqlite3*, std::string& e) {
    // This must run before the journal mode changes, because that removes the log whose accepted
    // frames are counted here.
    ReportDroppedLogFrames(framesInLog);
    // A rollback journal: a commit is in the main file when it returns (see the header). This
    // also applies and removes the log of a store written in WAL mode.
    if (!IsInMemory()) sqlite3_exec(_db, "PRAGMA journal_mode=DELETE", nullptr, nullptr, nullptr);
    if (sqlite3_exec(_db, kSchema, nullptr, nullptr, nullptr) != SQLITE_OK) {
      e = sqlite3_errmsg(_db);
      return false;
    }
    return Migrate(e) && Prepare("BEGIN IMMEDIATE", _begin, e) && Prepare("COMMIT", _commit, e) &&
           Prepare("ROLLBACK", _rollback, e) &&
           Prepare(
               "INSERT INTO prefs(key, type, value, sum) VALUES(?1, ?2, ?3, ?4) "
               "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value, sum = "
               "excluded.sum",
               _upsert, e) &&
           Prepare("DELETE FROM prefs WHERE key = ?1", _delete, e) &&
           Prepare("DELETE FROM prefs", _clear, e) && Load(e);
  };
  const auto status = SqliteStoreFile::Open(location, kTraits, probe, setUp, _db, error);
  // A set-up that failed halfway can leave some statements prepared, so they are released along
  // with the connection.
  if (status != SqliteStoreFile::OpenStatus::Ok) Close();
  return status;
}

void PreferenceStore::ReportDroppedLogFrames(uint64_t framesInLog) {
  if (framesInLog == 0) return;
  Statement checkpoint;
  std::string error;
  // The checkpoint answers with one row, whose second column is the number of frames in the log.
  // It is -1 when the database is not in WAL mode; without the clamp to 0 below, the cast would
  // make that a huge count and the loss would go unreported.
  if (!Prepare("PRAGMA wal_checkpoint(PASSIVE)", checkpoint, error) ||
      sqlite3_step(checkpoint.get()) != SQLITE_ROW)
    return;
  // The frames SQLite accepted: up to the last whole commit whose checksums hold.
  const auto accepted =
      static_cast<uint64_t>(std::max<sqlite3_int64>(sqlite3_column_int64(checkpoint.get(), 1), 0));
  if (accepted >= framesInLog) return;
  Log::Warning(
      "PreferenceStore: {}-wal: {} of its {} frames were damaged or incomplete and SQLite dropped them; the "
      "latest writes they held are lost",
      _file.string(), framesInLog - accepted, framesInLog);
}

// Stores of older builds have no checksum column: it is added, and their rows, read as they
// are, get their checksums at the end of the open.
bool PreferenceStore::Migrate(std::string& error) {
  Statement probe;
  std::string ignored;
  // Preparing a statement that names a column the table lacks fails, so the failure itself is the
  // answer and its message is dropped. The flag stays set until Load has taken in the rows.
  _migrating = !Prepare("SELECT sum FROM prefs", probe, ignored);
  if (!_migrating) return true;
  if (sqlite3_exec(_db, "ALTER TABLE prefs ADD COLUMN sum INTEGER", nullptr, nullptr, nullptr) != SQLITE_OK) {
    error = sqlite3_errmsg(_db);
    return false;
  }
  return true;
}

// Rebuilds the map from the table and sorts each row into one of three outcomes: unreadable rows
// are skipped and stay in the file, damaged ones are queued for deletion, and good ones become
// live entries. An SQLite error partway fails the whole open.
bool PreferenceStore::Load(std::string& error) {
  Statement select;
  if (!Prepare("SELECT key, type, value, sum FROM prefs", select, error)) return false;
  _entries.clear();
  _dirty.clear();
  _liveCount = 0;
  int rc;
  while ((rc = sqlite3_step(select.get())) == SQLITE_ROW) {
    sqlite3_stmt* s = select.get();
    const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
    // The byte count, not a terminator, sets the length, so a key with a zero byte inside
    // survives. It is asked for after the text, since fetching the text may convert the value.
    const std::string keyText(key ? key : "", static_cast<size_t>(sqlite3_column_bytes(s, 0)));
    const int type = sqlite3_column_int(s, 1);
    const int storage = sqlite3_column_type(s, 2);
    std::optional<PreferenceValue> value;
    if (type == kInt && storage == SQLITE_INTEGER) {
      const sqlite3_int64 v = sqlite3_column_int64(s, 2);
      // A stored 3000000000 does not fit int32_t, so value stays empty and the row counts as
      // unreadable instead of being wrapped.
      if (v >= std::numeric_limits<int32_t>::min() && v <= std::numeric_limits<int32_t>::max())
        value = static_cast<int32_t>(v);
    } else if (type == kFloat && (storage == SQLITE_FLOAT || storage == SQLITE_INTEGER)) {
      value = static_cast<float>(sqlite3_column_double(s, 2));
    } else if (type == kText && storage == SQLITE_TEXT) {
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, 2));
      value = std::string(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(s, 2)));
    }
    if (!value) {
      Log::Warning("PreferenceStore: {}: ignoring the unreadable value of '{}'", _file.string(),
                   ShortName(keyText));
      continue;
    }
    const bool summed = sqlite3_column_type(s, 3) == SQLITE_INTEGER;
    // A row without a checksum passes only during a migration; in a store that already had the
    // column, a null sum counts as damage. The hash is taken from the converted value, which
    // matches because a float survives the trip through double unchanged.
    if (!(_migrating && !summed) && (!summed || sqlite3_column_int64(s, 3) != RowChecksum(keyText, *value))) {
      // A flipped bit SQLite cannot see: the row is dropped (deleted at the next commit), the rest kept.
      Log::Warning("PreferenceStore: {}: the row of '{}' fails its checksum (damaged); it is dropped",
                   _file.string(), ShortName(keyText));
      // The entry goes in as not present but dirty: reads miss it at once, _liveCount leaves it
      // out, and WriteDirty deletes its row.
      auto it = _entries.emplace(keyText, Entry{std::move(*value), false, true}).first;
      _dirty.push_back(&*it);
      continue;
    }
    // Migrated entries start dirty, so the commit that ends the open rewrites each one with its
    // checksum.
    auto it = _entries.emplace(keyText, Entry{std::move(*value), true, _migrating}).first;
    if (_migrating) _dirty.push_back(&*it);
    ++_liveCount;
  }
  if (rc != SQLITE_DONE) {
    error = sqlite3_errmsg(_db);
    return false;
  }
  _migrating = false;
  return true;
}

void PreferenceStore::Close() {
  // Statements go before the connection, because SQLite cannot fully close a connection that still
  // has some.
  for (Statement* s : {&_begin, &_commit, &_rollback, &_upsert, &_delete, &_clear}) s->reset();
  SqliteStoreFile::Close(_db);
}

PreferenceStore::~PreferenceStore() {
  // A destructor must not throw (that ends the process): a commit that cannot even allocate is
  // given up, and the file stays as the last good commit left it.
  try {
    Commit();
  } catch (...) {
  }
  Close();
}

// Hides entries that are deleted but still await their commit. The pointer leads into the map, so
// it must not be kept across a call that changes the store.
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

// Makes the entry live and queues it, and the caller must then assign the value, since a new entry
// holds a placeholder 0. The dirty flag keeps an entry from being queued twice: five sets of one
// key before a commit write one row. Setting a deleted key again revives its entry.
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

// The entry stays in the map, marked as not present, because the commit needs its key to delete
// the row. Returns false when there was no live key.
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
  // The queue must be emptied with the map, as its pointers would dangle. The rows themselves go
  // at the next commit through _clearPending.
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

// Writes the queue in one transaction and leaves the map, the queue and the flags untouched, so
// that after a failure Commit can offer the same work again. The first error message is the one
// kept.
bool PreferenceStore::WriteDirty(std::string& error) {
  // SQLite's message is read where the step failed: the rollback that follows replaces it.
  auto run = [&](sqlite3_stmt* s) {
    const int rc = sqlite3_step(s);
    if (rc != SQLITE_DONE && error.empty()) error = sqlite3_errmsg(_db);
    // The reset follows a failed step too, as a statement must be reset before it can be bound
    // again.
    sqlite3_reset(s);
    return rc == SQLITE_DONE;
  };
  // BEGIN IMMEDIATE takes the write lock at the start, so when it fails no transaction is open and
  // there is nothing to roll back.
  if (!run(_begin.get())) return false;
  // The clear goes first, so values set after DeleteAll are written into the emptied table and
  // survive.
  bool ok = !_clearPending || run(_clear.get());
  for (size_t i = 0; ok && i < _dirty.size(); ++i) {
    const auto& [key, e] = *_dirty[i];
    sqlite3_stmt* s = e.present ? _upsert.get() : _delete.get();
    // SQLITE_STATIC makes SQLite read the entry's own bytes without a copy, which holds because
    // the entry does not change before the step. The bindings are cleared afterwards, so no
    // statement keeps a pointer into an entry that Commit may erase.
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
      sqlite3_bind_int64(s, 4, RowChecksum(key, e.value));
    }
    ok = run(s);
    sqlite3_clear_bindings(s);
  }
  if (ok && run(_commit.get())) return true;
  // A COMMIT that fails can leave the transaction open, and the next BEGIN would then fail, so
  // this path rolls back as well.
  sqlite3_step(_rollback.get());
  sqlite3_reset(_rollback.get());
  return false;
}

bool PreferenceStore::Commit() {
  if (!HasPendingWrites()) return true;
  std::string error;
  // Without a database there is nothing to write, and the changes count as committed in the map.
  if (_db != nullptr && !WriteDirty(error)) {
    // A lasting failure is logged once, not at each retry; the next successful commit arms the
    // message again.
    if (!_failureLogged)
      Log::Error("PreferenceStore: cannot write {} ({}); retrying at the next commit",
                 IsInMemory() ? std::string("the in-memory store") : _file.string(), error);
    _failureLogged = true;
    return false;
  }
  _failureLogged = false;
  _clearPending = false;
  // Deleted entries leave the map only now that their rows are gone. Each entry is queued at most
  // once, so no pointer is used after its entry is erased.
  for (auto* item : _dirty) {
    item->second.dirty = false;
    if (!item->second.present) _entries.erase(_entries.find(item->first));
  }
  _dirty.clear();
  return true;
}

}  // namespace engine
