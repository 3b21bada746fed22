/*
 * Keeps a bounded log of service events in SQLite, with a batch of pending rows in front of it.
 * Add fills a pending row and returns its parameters for the caller to complete; Commit writes the
 * batch in one transaction and trims the oldest rows over the limit. _stored counts the rows in
 * the database and _counts holds totals per service that include pending rows, so both must follow
 * each commit, drop and clear. If the file cannot be opened, the outbox works on an in-memory
 * database instead.
 */
#include "marketing_sdk/production/services/outbox.h"

#include <sqlite3.h>

#include <algorithm>

#include "engine/core/log.h"
#include "engine/services/wall_clock.h"

namespace Orvane::MarketingSDK::Production::Services {
namespace {

namespace fs = std::filesystem;
using engine::SqliteStoreFile;

// AUTOINCREMENT never reuses an id, so id order is insertion order. Trimming, Last and ForEach
// rely on that rather than on the time column, which follows the wall clock.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS outbox(id INTEGER PRIMARY KEY AUTOINCREMENT, time INTEGER NOT NULL, "
    "service TEXT NOT NULL, kind TEXT NOT NULL, name TEXT NOT NULL, parameters TEXT NOT NULL)";
constexpr const char* kColumns = "SELECT id, time, service, kind, name, parameters FROM outbox";
constexpr SqliteStoreFile::Traits kTraits{"Outbox", "outbox", "events are kept in memory only this run",
                                          "starting empty"};
// Rows kept in memory while the file cannot be written, before the oldest are let go.
constexpr size_t kMaxUnwrittenRows = Outbox::kMaxPendingRows * 8;

std::string ColumnText(sqlite3_stmt* s, int column) {
  // The text is fetched before its length because the fetch may convert the value, and the byte
  // count must describe the converted form. A NULL column gives an empty string.
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, column));
  return std::string(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(s, column)));
}

Outbox::Event ReadEvent(sqlite3_stmt* s) {
  // Columns: time, service, kind, name, parameters. Coerced by SQLite, so a tampered row reads
  // as something rather than failing.
  return Outbox::Event{ColumnText(s, 1),
                       engine::DateTime(sqlite3_column_int64(s, 0), engine::DateTimeKind::Utc),
                       ColumnText(s, 2), ColumnText(s, 3), ColumnText(s, 4)};
}

}  // namespace

std::unique_ptr<Outbox> Outbox::OpenInMemory(int64_t maxEvents) {
  std::unique_ptr<Outbox> outbox(new Outbox(maxEvents));
  std::string error;
  // The object is returned even if this open fails, so callers get a usable pointer either way.
  if (outbox->Open(":memory:", error) != SqliteStoreFile::OpenStatus::Ok)
    engine::Log::Error("Outbox: in-memory database unavailable ({}); events are not kept", error);
  return outbox;
}

std::unique_ptr<Outbox> Outbox::OpenInFolder(const fs::path& folder, int64_t maxEvents) {
  std::error_code ec;
  fs::create_directories(folder, ec);
  if (ec) {
    engine::Log::Error(
        "Outbox: cannot create the data folder {} ({}); events are kept in memory only this run",
        folder.string(), ec.message());
    return OpenInMemory(maxEvents);
  }
  return OpenFile(folder / kFileName, maxEvents);
}

std::unique_ptr<Outbox> Outbox::OpenFile(const fs::path& file, int64_t maxEvents) {
  return OpenOrFallBack(file, maxEvents);
}

std::unique_ptr<Outbox> Outbox::OpenOrFallBack(const fs::path& file, int64_t maxEvents) {
  std::unique_ptr<Outbox> outbox(new Outbox(maxEvents));
  outbox->_file = file;
  const bool opened = SqliteStoreFile::OpenFile(
      file, kTraits,
      [&outbox](const std::string& location, std::string& error) { return outbox->Open(location, error); });
  // On failure the half-opened object is discarded and a fresh in-memory one takes its place. The
  // discarded one has no pending rows, so its destructor has nothing to commit.
  return opened ? std::move(outbox) : OpenInMemory(maxEvents);
}

SqliteStoreFile::OpenStatus Outbox::Open(const std::string& location, std::string& error) {
  Close();
  auto probe = [this](sqlite3*, std::string& e) {
    Statement columns;
    // Preparing this select fails if the table lacks one of the columns, and it reads no row.
    return Prepare(kColumns, columns, e);
  };
  auto setUp = [this](sqlite3*, std::string& e) {
    if (sqlite3_exec(_db, kSchema, nullptr, nullptr, nullptr) != SQLITE_OK) {
      e = sqlite3_errmsg(_db);
      return false;
    }
    // The table must exist before these are prepared, since SQLite resolves table and column names
    // at that point. BEGIN IMMEDIATE takes the write lock at once, so a competing writer shows up
    // before the first insert.
    return Prepare("BEGIN IMMEDIATE", _begin, e) && Prepare("COMMIT", _commit, e) &&
           Prepare("ROLLBACK", _rollback, e) &&
           Prepare("INSERT INTO outbox(time, service, kind, name, parameters) VALUES(?1, ?2, ?3, ?4, ?5)",
                   _insert, e) &&
           Prepare("DELETE FROM outbox WHERE id IN (SELECT id FROM outbox ORDER BY id LIMIT ?1)", _dropOldest,
                   e) &&
           Prepare("DELETE FROM outbox", _clear, e) && LoadCounts(e);
  };
  const auto status = SqliteStoreFile::Open(location, kTraits, probe, setUp, _db, error);
  // Also releases the statements prepared before the step that failed.
  if (status != SqliteStoreFile::OpenStatus::Ok) Close();
  return status;
}

bool Outbox::LoadCounts(std::string& error) {
  Statement select;
  // Ordering by the smallest id lists the services by their oldest stored row.
  if (!Prepare("SELECT service, count(*) FROM outbox GROUP BY service ORDER BY min(id)", select, error))
    return false;
  std::vector<ServiceCount> counts;
  int64_t stored = 0;
  int rc;
  while ((rc = sqlite3_step(select.get())) == SQLITE_ROW) {
    counts.push_back({ColumnText(select.get(), 0), sqlite3_column_int64(select.get(), 1)});
    stored += counts.back().count;
  }
  if (rc != SQLITE_DONE) {
    error = sqlite3_errmsg(_db);
    return false;
  }
  // Rows still pending keep their place after the stored ones.
  for (size_t i = 0; i < _pendingCount; ++i) {
    auto it = std::find_if(counts.begin(), counts.end(),
                           [&](const ServiceCount& c) { return c.service == _pending[i].service; });
    if (it == counts.end()) it = counts.insert(counts.end(), {_pending[i].service, 0});
    ++it->count;
  }
  // The members change only after the whole read succeeded, so a failed count leaves the previous
  // totals in place.
  _counts = std::move(counts);
  _stored = stored;
  _countsStale = false;
  return true;
}

void Outbox::Close() {
  // The statements go first, because SQLite cannot fully close a connection that still has
  // prepared statements.
  for (Statement* s : {&_begin, &_commit, &_rollback, &_insert, &_dropOldest, &_clear}) s->reset();
  SqliteStoreFile::Close(_db);
}

Outbox::~Outbox() {
  // Last chance to write the pending rows; those that fail here are lost with the object.
  Commit();
  Close();
}

void Outbox::CountAdded(std::string_view service) {
  for (auto& c : _counts)
    if (c.service == service) return void(++c.count);
  _counts.push_back({std::string(service), 1});
}

OutboxParameters& Outbox::Add(std::string_view service, std::string_view kind, std::string_view name) {
  // A full batch triggers a commit. If that fails, rows keep gathering and each further Add tries
  // again, until eight batches are waiting and the older four are dropped.
  if (_pendingCount >= kMaxPendingRows && !Commit() && _pendingCount >= kMaxUnwrittenRows) {
    // The file cannot take them: let the oldest unwritten half go rather than grow for ever.
    const size_t drop = _pendingCount / 2;
    // Rotating moves the dropped rows behind the live ones, where later calls reuse them, and
    // keeps the remaining rows in order.
    std::rotate(_pending.begin(), _pending.begin() + static_cast<ptrdiff_t>(drop),
                _pending.begin() + static_cast<ptrdiff_t>(_pendingCount));
    _pendingCount -= drop;
    engine::Log::Warning("Outbox: {} events could not be written and were dropped", drop);
    _countsStale = true;
  }
  if (_pendingCount == _pending.size()) _pending.emplace_back();
  Row& row = _pending[_pendingCount++];
  row.ticks = engine::WallClock::Current().UtcNow().Ticks();
  row.service.assign(service);
  row.kind.assign(kind);
  row.name.assign(name);
  row.parameters.Clear();
  CountAdded(service);
  // The caller should fill the parameters right away: after a commit, a later Add clears and
  // reuses the same row.
  return row.parameters;
}

bool Outbox::WritePending() {
  const auto run = &engine::SqliteStoreFile::Run;
  if (!run(_begin.get())) return false;
  bool ok = true;
  for (size_t i = 0; ok && i < _pendingCount; ++i) {
    const Row& row = _pending[i];
    sqlite3_stmt* s = _insert.get();
    sqlite3_bind_int64(s, 1, row.ticks);
    // SQLITE_STATIC makes SQLite use the row's memory without copying it, so the row must stay
    // unchanged until the insert has run. Clearing the bindings afterwards leaves no pointer to it
    // behind.
    sqlite3_bind_text(s, 2, row.service.data(), static_cast<int>(row.service.size()), SQLITE_STATIC);
    sqlite3_bind_text(s, 3, row.kind.data(), static_cast<int>(row.kind.size()), SQLITE_STATIC);
    sqlite3_bind_text(s, 4, row.name.data(), static_cast<int>(row.name.size()), SQLITE_STATIC);
    const std::string& json = row.parameters.json();
    sqlite3_bind_text(s, 5, json.data(), static_cast<int>(json.size()), SQLITE_STATIC);
    ok = run(s);
    sqlite3_clear_bindings(s);
  }
  // With 95 stored, 10 pending and a limit of 100, the excess is 5: the 5 oldest go and _stored
  // becomes 95 + 10 - 5 = 100. The delete follows the inserts, so a batch larger than the limit is
  // trimmed too.
  const int64_t excess = _stored + static_cast<int64_t>(_pendingCount) - _maxEvents;
  if (ok && excess > 0) {
    sqlite3_bind_int64(_dropOldest.get(), 1, excess);
    ok = run(_dropOldest.get());
  }
  if (ok && run(_commit.get())) {
    if (excess > 0) {
      if (!_dropWarned)
        engine::Log::Warning("Outbox: more than {} events; dropping the oldest ({})", _maxEvents,
                             IsInMemory() ? std::string("in memory") : _file.string());
      _dropWarned = true;
      // The delete does not tell which services lost rows, so the totals have to be read again.
      _countsStale = true;
    }
    _stored += static_cast<int64_t>(_pendingCount) - std::max<int64_t>(excess, 0);
    return true;
  }
  // Undoes the inserts already made; the rows stay pending, and a retry would otherwise store them
  // twice.
  run(_rollback.get());
  return false;
}

bool Outbox::Commit() {
  if (_pendingCount == 0) return true;
  if (_db == nullptr || !WritePending()) {
    // Logged once per run of failures; the next successful write allows a new message.
    if (!_failureLogged)
      engine::Log::Error("Outbox: cannot write {} ({}); retrying at the next commit",
                         IsInMemory() ? std::string("the in-memory outbox") : _file.string(),
                         _db ? sqlite3_errmsg(_db) : "no database");
    _failureLogged = true;
    return false;
  }
  _failureLogged = false;
  // Must be reset before LoadCounts, which adds pending rows to the stored ones and would count
  // this batch twice. The row objects stay for reuse.
  _pendingCount = 0;
  if (_countsStale) {
    std::string error;
    if (!LoadCounts(error))
      engine::Log::Error("Outbox: cannot count the events of {} ({})", _file.string(), error);
  }
  return true;
}

int64_t Outbox::Count() const { return _stored + static_cast<int64_t>(_pendingCount); }

std::vector<Outbox::Event> Outbox::Last(size_t n) const {
  std::vector<Event> events;
  // Pending rows are the newest, so they are taken first. With n = 5 and 3 pending, 2 come from
  // the database and then all 3 pending follow, oldest first.
  const size_t fromPending = std::min(n, _pendingCount);
  Statement select;
  std::string error;
  if (_db && n > fromPending &&
      Prepare("SELECT time, service, kind, name, parameters FROM outbox ORDER BY id DESC LIMIT ?1", select,
              error)) {
    sqlite3_bind_int64(select.get(), 1, static_cast<int64_t>(n - fromPending));
    while (sqlite3_step(select.get()) == SQLITE_ROW) events.push_back(ReadEvent(select.get()));
    // The query picks the newest rows by descending id, so they are turned round to run oldest
    // first.
    std::reverse(events.begin(), events.end());
  }
  for (size_t i = _pendingCount - fromPending; i < _pendingCount; ++i) {
    const Row& row = _pending[i];
    events.push_back({row.service, engine::DateTime(row.ticks, engine::DateTimeKind::Utc), row.kind, row.name,
                      row.parameters.json()});
  }
  return events;
}

// Visits stored rows only, oldest first; pending rows appear after a commit.
void Outbox::ForEach(const std::function<void(const Event&)>& visit) const {
  Statement select;
  std::string error;
  if (!_db || !Prepare("SELECT time, service, kind, name, parameters FROM outbox ORDER BY id", select, error))
    return;
  while (sqlite3_step(select.get()) == SQLITE_ROW) visit(ReadEvent(select.get()));
}

bool Outbox::Clear() {
  // Pending rows are forgotten first and do not come back, even if emptying the database fails.
  _pendingCount = 0;
  _counts.clear();
  if (_db == nullptr) return true;
  const auto run = &engine::SqliteStoreFile::Run;
  if (run(_begin.get()) && run(_clear.get()) && run(_commit.get())) {
    _stored = 0;
    return true;
  }
  run(_rollback.get());
  std::string error;
  // The totals were cleared above, so they are rebuilt from the rows the rollback kept.
  LoadCounts(error);
  engine::Log::Error("Outbox: cannot empty {} ({})",
                     IsInMemory() ? std::string("the in-memory outbox") : _file.string(),
                     sqlite3_errmsg(_db));
  return false;
}

}  // namespace Orvane::MarketingSDK::Production::Services
