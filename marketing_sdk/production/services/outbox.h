#pragma once
// What the local service layers were handed, kept in the order they got it so nothing is lost
// across restarts or a kill: one row per event (service, UTC time, kind, name, parameters as a
// JSON object) in an SQLite file of the data folder. Rows added during a frame are written
// together at its end, in one transaction, like the stored preferences: a crash loses at most
// that frame. Past maxEvents the oldest rows are dropped, with one Warning per run. A damaged
// file is moved aside and a fresh one started, as the preferences store does. Main thread only.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/date_time.h"
#include "engine/data/sqlite_store_file.h"
#include "marketing_sdk/production/services/outbox_parameters.h"

struct sqlite3;
struct sqlite3_stmt;

namespace Orvane::MarketingSDK::Production::Services {

class Outbox {
 public:
  static constexpr const char* kFileName = "outbox.db";
  static constexpr int64_t kDefaultMaxEvents = 10000;
  // A frame that adds more rows than this writes them at once, so memory stays bounded.
  static constexpr size_t kMaxPendingRows = 512;

  struct Event {
    std::string service;
    engine::DateTime time;
    std::string kind;
    std::string name;
    std::string parameters;  // a JSON object
  };
  struct ServiceCount {
    std::string service;
    int64_t count = 0;
  };

  // An outbox that lives in memory only (tests, and the fallback when no file can be used).
  static std::unique_ptr<Outbox> OpenInMemory(int64_t maxEvents = kDefaultMaxEvents);
  // The file kFileName in folder, the folder created when missing. Never fails: a damaged file
  // is moved aside, an unusable folder gives an in-memory outbox; both are logged.
  static std::unique_ptr<Outbox> OpenInFolder(const std::filesystem::path& folder,
                                              int64_t maxEvents = kDefaultMaxEvents);
  static std::unique_ptr<Outbox> OpenFile(const std::filesystem::path& file,
                                          int64_t maxEvents = kDefaultMaxEvents);

  ~Outbox();  // writes what is pending
  Outbox(const Outbox&) = delete;
  Outbox& operator=(const Outbox&) = delete;

  // Starts a row stamped with the wall clock's UTC now; add its parameters to the returned
  // writer before the next Add. Once warm, adding a row allocates nothing.
  OutboxParameters& Add(std::string_view service, std::string_view kind, std::string_view name);
  // Writes the pending rows in one transaction and drops the oldest past maxEvents; true when
  // they are stored. On failure they stay pending for the next commit (logged once).
  bool Commit();
  bool HasPendingRows() const { return _pendingCount > 0; }

  // Rows kept, the pending ones included.
  int64_t Count() const;
  // Per service, in the order each was first seen.
  const std::vector<ServiceCount>& CountsByService() const { return _counts; }
  // The newest rows (at most n), oldest first, the pending ones included.
  std::vector<Event> Last(size_t n) const;
  // Every stored row, oldest first (commit first to include the pending ones).
  void ForEach(const std::function<void(const Event&)>& visit) const;
  // Forgets every row, stored and pending.
  bool Clear();

  int64_t maxEvents() const { return _maxEvents; }
  bool IsInMemory() const { return _file.empty(); }
  const std::filesystem::path& file() const { return _file; }

 private:
  struct Row {
    int64_t ticks = 0;
    std::string service, kind, name;
    OutboxParameters parameters;
  };
  using Statement = engine::SqliteStoreFile::Statement;

  explicit Outbox(int64_t maxEvents) : _maxEvents(maxEvents < 1 ? 1 : maxEvents) {}
  static std::unique_ptr<Outbox> OpenOrFallBack(const std::filesystem::path& file, int64_t maxEvents);
  engine::SqliteStoreFile::OpenStatus Open(const std::string& location, std::string& error);
  bool Prepare(const char* sql, Statement& out, std::string& error) const {
    return engine::SqliteStoreFile::Prepare(_db, sql, out, error);
  }
  bool LoadCounts(std::string& error);
  void Close();
  bool WritePending();
  void CountAdded(std::string_view service);

  sqlite3* _db = nullptr;
  std::filesystem::path _file;
  int64_t _maxEvents;
  int64_t _stored = 0;
  Statement _begin, _commit, _rollback, _insert, _dropOldest, _clear;
  std::vector<Row> _pending;  // the first _pendingCount are live; the rest keep their storage
  size_t _pendingCount = 0;
  std::vector<ServiceCount> _counts;
  bool _countsStale = false;  // rows were dropped: recount after the commit
  bool _dropWarned = false;
  bool _failureLogged = false;
};

}  // namespace Orvane::MarketingSDK::Production::Services
