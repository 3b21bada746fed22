/*
 * Opens SQLite store files and recovers when one cannot be used. Open checks integrity, then table
 * ownership, then the caller's probe, and only after these changes settings and runs the caller's
 * setup. OpenFile wraps such an open: a busy store is left alone, while an existing file that
 * fails is renamed and the open is tried once more on the free path.
 */
#include "engine/data/sqlite_store_file.h"

#include <sqlite3.h>

#include <string_view>

#include "engine/core/log.h"
#include "engine/services/wall_clock.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

constexpr int kBusyTimeoutMs = 200;

// symlink_status does not follow links, so a dangling link still counts as an existing name.
bool Exists(const fs::path& p) {
  std::error_code ec;
  return fs::exists(fs::symlink_status(p, ec));
}

}  // namespace

void SqliteStoreFile::StatementDeleter::operator()(sqlite3_stmt* statement) const {
  sqlite3_finalize(statement);
}

bool SqliteStoreFile::Prepare(sqlite3* db, const char* sql, Statement& out, std::string& error) {
  sqlite3_stmt* stmt = nullptr;
  if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) != SQLITE_OK) {
    error = sqlite3_errmsg(db);
    return false;
  }
  out.reset(stmt);
  return true;
}

// For statements that return no rows: a row counts as failure. The reset makes the statement ready
// for its next run.
bool SqliteStoreFile::Run(sqlite3_stmt* statement) {
  const int rc = sqlite3_step(statement);
  sqlite3_reset(statement);
  return rc == SQLITE_DONE;
}

SqliteStoreFile::OpenStatus SqliteStoreFile::Open(const std::string& location, const Traits& traits,
                                                  const Step& probe, const Step& setUp, sqlite3*& db,
                                                  std::string& error) {
  Close(db);
  const int rc = sqlite3_open_v2(location.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  auto fail = [&](int code) {
    // The message belongs to the connection, so it is copied before Close. A text that is already
    // set is kept.
    if (error.empty()) error = db ? sqlite3_errmsg(db) : sqlite3_errstr(code);
    // Extended codes carry the primary code in the low byte: SQLITE_BUSY_RECOVERY is 261, and 261
    // & 0xff is 5, SQLITE_BUSY.
    const int primary = code & 0xff;
    Close(db);
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED ? OpenStatus::Busy : OpenStatus::Failed;
  };
  if (rc != SQLITE_OK) return fail(rc);
  sqlite3_busy_timeout(db, kBusyTimeoutMs);
  {
    Statement check;
    // SQLite reads the file lazily, so a file that is no database may fail only here, not at the
    // open.
    if (!Prepare(db, "PRAGMA quick_check", check, error)) return fail(sqlite3_errcode(db));
    if (const int r = sqlite3_step(check.get()); r != SQLITE_ROW) return fail(r);
    const auto* verdict = reinterpret_cast<const char*>(sqlite3_column_text(check.get(), 0));
    if (verdict == nullptr || std::string_view(verdict) != "ok") {
      error = std::string("integrity check: ") + (verdict ? verdict : "no answer");
      return fail(SQLITE_CORRUPT);
    }
  }
  {
    Statement tables;
    if (!Prepare(
            db,
            "SELECT count(*), count(CASE WHEN name = ?1 THEN 1 END) FROM sqlite_master WHERE type = 'table'",
            tables, error))
      return fail(sqlite3_errcode(db));
    sqlite3_bind_text(tables.get(), 1, traits.table, -1, SQLITE_STATIC);
    if (sqlite3_step(tables.get()) != SQLITE_ROW) return fail(sqlite3_errcode(db));
    // A new file counts 0 tables and is accepted without a probe. A file with two tables, one of
    // them traits.table, counts 2 and 1 and goes on to the probe.
    const bool empty = sqlite3_column_int(tables.get(), 0) == 0;
    const bool ours = sqlite3_column_int(tables.get(), 1) == 1;
    if (!empty && !ours) {
      error = std::string("foreign tables, no '") + traits.table + "' table";
      return fail(SQLITE_NOTADB);
    }
    if (!empty && !probe(db, error)) return fail(SQLITE_NOTADB);
  }
  // Comes after the checks so that a refused file does not have its journal mode changed first.
  const std::string journal =
      traits.journalMode ? std::string("PRAGMA journal_mode=") + traits.journalMode : "";
  for (const char* sql : {journal.c_str(), "PRAGMA synchronous=FULL"})
    if (const int r = sqlite3_exec(db, sql, nullptr, nullptr, nullptr); r != SQLITE_OK) return fail(r);
  if (!setUp(db, error)) return fail(db ? sqlite3_errcode(db) : SQLITE_ERROR);
  return OpenStatus::Ok;
}

bool SqliteStoreFile::OpenFile(const fs::path& file, const Traits& traits, const Opener& open) {
  std::string error;
  // Taken before the open, which may create the file; without an earlier file there is nothing to
  // move aside.
  const bool existed = Exists(file);
  const OpenStatus status = open(file.string(), error);
  if (status == OpenStatus::Ok) return true;
  if (status == OpenStatus::Busy || !existed) {
    // Busy: another process holds the store; it is healthy, so it must not be moved.
    Log::Error("{}: cannot open {} ({}); {}", traits.label, file.string(), error, traits.notSaved);
    return false;
  }
  std::string moveError;
  const auto moved = MoveAside(file, moveError);
  if (!moved) {
    Log::Error("{}: cannot open {} ({}) nor move it aside ({}); it is left untouched and {}", traits.label,
               file.string(), error, moveError, traits.notSaved);
    return false;
  }
  Log::Error("{}: cannot open {} ({}); moved it aside to {} and {}", traits.label, file.string(), error,
             moved->string(), traits.freshStart);
  // A separate string, because Open would keep the first attempt's text if it were passed in
  // again.
  std::string freshError;
  if (open(file.string(), freshError) == OpenStatus::Ok) return true;
  Log::Error("{}: cannot create a fresh store at {} ({}); {}", traits.label, file.string(), freshError,
             traits.notSaved);
  return false;
}

std::optional<fs::path> SqliteStoreFile::MoveAside(const fs::path& file, std::string& error) {
  const std::string stamp = WallClock::Current().UtcNow().Format("yyyyMMdd-HHmmss");
  fs::path target;
  // Looks for a free name, since a rename can replace an existing file. A second move within the
  // same second gets the suffix "-2".
  for (int n = 1;; ++n) {
    target = file;
    target += ".corrupt-" + stamp + (n > 1 ? "-" + std::to_string(n) : "");
    if (!Exists(target)) break;
  }
  std::error_code ec;
  fs::rename(file, target, ec);
  if (ec) {
    error = ec.message();
    return std::nullopt;
  }
  // SQLite finds these files by the database's name, so they follow it to the new one. A log left
  // behind would sit beside the fresh store.
  for (const char* companion : {"-wal", "-shm"}) {
    fs::path from = file, to = target;
    from += companion;
    to += companion;
    if (Exists(from)) fs::rename(from, to, ec);
  }
  return target;
}

void SqliteStoreFile::Close(sqlite3*& db) {
  // sqlite3_close_v2 accepts a connection with live statements and frees it once the last is
  // finalized. Open needs this, as its check statements are still in scope when fail closes the
  // connection.
  if (db != nullptr) sqlite3_close_v2(db);
  db = nullptr;
}

}  // namespace engine
