// The store against damage SQLite cannot see or silently repairs: a write-ahead log left by an
// older build or a crash, flipped bits in a row, and writes that fail.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <string>

#include "engine/data/preference_store.h"
#include "tests/engine/data/test_files.h"
#include "tests/support/world_test.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using testing::ReadFileBytes;
using testing::TempDir;
using testing::WriteFile;

class PreferenceDamageTest : public testing::WorldTest {
 protected:
  fs::path File() const { return dir / PreferenceStore::kFileName; }
  static void Exec(sqlite3* db, const std::string& sql) {
    char* message = nullptr;
    ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message), SQLITE_OK)
        << (message ? message : "");
  }
  // A store as the builds before row checksums wrote it, in WAL mode: Level 1 in the main file,
  // then Level 115 (and a sound switch) committed to the log only, and the files copied while
  // the writer still runs (what a crash leaves).
  void WriteOldStoreWithProgressInTheLog() {
    const TempDir live;
    const fs::path file = live / "p.db";
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.string().c_str(), &db), SQLITE_OK);
    Exec(db, "PRAGMA journal_mode=WAL");
    Exec(db, "PRAGMA wal_autocheckpoint=0");
    Exec(db, "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) WITHOUT ROWID");
    Exec(db, "INSERT INTO prefs VALUES('Level', 0, 1), ('Name', 2, 'Ana')");
    Exec(db, "PRAGMA wal_checkpoint(TRUNCATE)");
    Exec(db, "UPDATE prefs SET value = 115 WHERE key = 'Level'");
    Exec(db, "INSERT INTO prefs VALUES('IsSoundEnabled', 0, 0)");
    fs::copy_file(file, File());
    fs::copy_file(fs::path(file.string() + "-wal"), fs::path(File().string() + "-wal"));
    sqlite3_close(db);
  }
  int JournalMode() const {
    sqlite3* db = nullptr;
    sqlite3_open(File().string().c_str(), &db);
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(db, "PRAGMA journal_mode", -1, &s, nullptr);
    sqlite3_step(s);
    const std::string mode = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
    sqlite3_finalize(s);
    sqlite3_close(db);
    return mode == "delete" ? 0 : mode == "wal" ? 1 : 2;
  }

  TempDir dir;
};

// A store written by the earlier builds opens with every value (those in its log too), gets its
// row checksums, and from then on keeps its progress in the main file: no log is left.
TEST_F(PreferenceDamageTest, AStoreOfEarlierBuildsIsMigratedWithItsValues) {
  WriteOldStoreWithProgressInTheLog();
  {
    auto store = PreferenceStore::OpenFile(File());
    EXPECT_FALSE(store->IsInMemory());
    EXPECT_EQ(store->GetInt("Level"), 115);
    EXPECT_EQ(store->GetString("Name"), "Ana");
    EXPECT_EQ(store->GetInt("IsSoundEnabled", 1), 0);
    EXPECT_EQ(log().Count(LogType::Warning), 0u);
    EXPECT_EQ(log().Count(LogType::Error), 0u);
    store->SetInt("Level", 116);
    ASSERT_TRUE(store->Commit());
    EXPECT_FALSE(fs::exists(File().string() + "-wal")) << "a rollback journal, not a log";
  }
  EXPECT_EQ(JournalMode(), 0);
  auto reopened = PreferenceStore::OpenFile(File());
  EXPECT_EQ(reopened->GetInt("Level"), 116);
  EXPECT_EQ(reopened->Count(), 3u);
  EXPECT_EQ(log().Count(LogType::Warning), 0u) << "every row has its checksum now";
}

// Damage to the log that SQLite silently drops is said: the main file's values are kept.
TEST_F(PreferenceDamageTest, ADamagedLogIsReportedAndTheMainFileIsKept) {
  struct Case {
    const char* name;
    void (*damage)(std::string& wal);
    int32_t level;  // what survives: the main file's 1, or 115 when only the last commit is torn
  } cases[] = {
      {"bit flip in a frame", [](std::string& wal) { wal[32 + 24 + 100] ^= 0x10; }, 1},
      {"torn last frame", [](std::string& wal) { wal.resize(wal.size() - 700); }, 115},
      {"zero-filled", [](std::string& wal) { wal.assign(wal.size(), '\0'); }, 1},
      {"header flip", [](std::string& wal) { wal[20] ^= 0x01; }, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(dir.path());
    fs::create_directories(dir.path());
    WriteOldStoreWithProgressInTheLog();
    const fs::path wal = File().string() + "-wal";
    std::string bytes = ReadFileBytes(wal);
    c.damage(bytes);
    WriteFile(wal, bytes);
    log().Clear();
    auto store = PreferenceStore::OpenFile(File());
    EXPECT_FALSE(store->IsInMemory());
    EXPECT_EQ(store->GetInt("Level"), c.level);
    EXPECT_EQ(store->GetInt("IsSoundEnabled", 1), 1) << "the last commit is gone";
    EXPECT_EQ(store->GetString("Name"), "Ana");
    ASSERT_EQ(log().Count(LogType::Warning), 1u);
    EXPECT_NE(log().entries.back().text.find(wal.string() + ": "), std::string::npos)
        << log().entries.back().text;
    EXPECT_NE(log().entries.back().text.find("SQLite dropped them"), std::string::npos);
  }
}

// A flipped bit inside a row passes SQLite's integrity check; the row's checksum catches it. The
// damaged row is dropped with a Warning (and deleted), the rest is kept.
TEST_F(PreferenceDamageTest, ARowThatFailsItsChecksumIsDroppedAndTheRestKept) {
  {
    auto store = PreferenceStore::OpenFile(File());
    store->SetInt("Level", 115);
    store->SetInt("IsSoundEnabled", 1);
    store->SetString("Name", "Ana");
    store->SetFloat("Volume", 0.5f);
  }
  struct Case {
    const char* name;
    const char* sql;
    const char* key;
  } cases[] = {
      {"value", "UPDATE prefs SET value = 114 WHERE key = 'Level'", "Level"},
      {"type", "UPDATE prefs SET type = 1 WHERE key = 'IsSoundEnabled'", "IsSoundEnabled"},
      {"key", "UPDATE prefs SET key = 'Nbme' WHERE key = 'Name'", "Nbme"},
      {"text", "UPDATE prefs SET value = 'Anb' WHERE key = 'Name'", "Name"},
      {"float", "UPDATE prefs SET value = 0.75 WHERE key = 'Volume'", "Volume"},
      {"no checksum", "UPDATE prefs SET sum = NULL WHERE key = 'Level'", "Level"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const TempDir copy;
    const fs::path file = copy / "p.db";
    fs::copy_file(File(), file);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.string().c_str(), &db), SQLITE_OK);
    Exec(db, c.sql);
    sqlite3_close(db);
    log().Clear();
    auto store = PreferenceStore::OpenFile(file);
    EXPECT_EQ(store->Count(), 3u);
    EXPECT_FALSE(store->HasKey(c.key));
    ASSERT_EQ(log().Count(LogType::Warning), 1u);
    EXPECT_EQ(log().entries.back().text, "PreferenceStore: " + file.string() + ": the row of '" + c.key +
                                             "' fails its checksum (damaged); it is dropped");
    store.reset();
    log().Clear();
    EXPECT_EQ(PreferenceStore::OpenFile(file)->Count(), 3u);
    EXPECT_EQ(log().Count(LogType::Warning), 0u) << "the damaged row was deleted, not reported again";
  }
}

// A write that fails is logged with SQLite's own reason, read before the rollback replaces it.
TEST_F(PreferenceDamageTest, AFailedWriteLogsSQLitesReason) {
  auto store = PreferenceStore::OpenFile(File());
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(File().string().c_str(), &other), SQLITE_OK);
  Exec(other, "BEGIN EXCLUSIVE");
  store->SetInt("Level", 2);
  EXPECT_FALSE(store->Commit());
  EXPECT_TRUE(log().Contains("PreferenceStore: cannot write " + File().string() +
                             " (database is locked); retrying at the next commit"));
  Exec(other, "ROLLBACK");
  sqlite3_close(other);
  EXPECT_TRUE(store->Commit());
  EXPECT_EQ(PreferenceStore::OpenFile(File())->GetInt("Level"), 2);
}

}  // namespace
}  // namespace engine
