/*
 * Tests the static PlayerPrefs calls and the PreferenceStore beneath them, which keeps typed
 * values in a SQLite file. A set or delete is visible at once but stays pending until a commit,
 * which comes from Commit or Save, the end of a frame, a pause, or the closing of the store. Many
 * tests therefore write through one store and read through a second one opened on the same file.
 * Others put damaged files, foreign tables or bad rows in place first and check what opening makes
 * of them.
 */
#include "engine/data/player_prefs.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <bit>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/core/world_services.h"
#include "engine/data/preference_store.h"
#include "tests/engine/data/test_files.h"
#include "tests/support/world_test.h"

namespace engine {
namespace {

using testing::ReadFileBytes;
using testing::TempDir;
using testing::WriteFile;

class PlayerPrefsTest : public testing::WorldTest {
 protected:
  // The file that OpenInFolder uses inside the scratch folder, so both ways of opening reach the
  // same store.
  std::filesystem::path StoreFile() const { return dir / PreferenceStore::kFileName; }
  // Installs the store file of the scratch folder as the current store.
  void UseFileStore() { PlayerPrefs::Install(PreferenceStore::OpenInFolder(dir.path())); }
  // A second, independent view of the file: what a restart would find.
  std::unique_ptr<PreferenceStore> Reopen() const { return PreferenceStore::OpenFile(StoreFile()); }

  TempDir dir;
};

TEST_F(PlayerPrefsTest, ReadingWithAnotherTypeGivesTheDefault) {
  PlayerPrefs::SetInt("i", 5);
  PlayerPrefs::SetFloat("f", 2.5f);
  PlayerPrefs::SetString("s", "text");
  PlayerPrefs::SetInt("k", 1);
  PlayerPrefs::SetString("k", "replaced");  // a set replaces the type too
  struct Case {
    const char* key;
    bool has;
    // The three getters are called with the defaults -7, -1.0f and "d", so one of these in a row
    // means that the getter found no value of its type. The key "f" holds 2.5, and GetInt gives -7
    // for it, not a converted 2.
    int32_t asInt;
    float asFloat;
    const char* asString;
  } cases[] = {
      {"i", true, 5, -1.0f, "d"},         {"f", true, -7, 2.5f, "d"},         {"s", true, -7, -1.0f, "text"},
      {"k", true, -7, -1.0f, "replaced"}, {"missing", false, -7, -1.0f, "d"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(PlayerPrefs::HasKey(c.key), c.has);
    EXPECT_EQ(PlayerPrefs::GetInt(c.key, -7), c.asInt);
    EXPECT_EQ(PlayerPrefs::GetFloat(c.key, -1.0f), c.asFloat);
    EXPECT_EQ(PlayerPrefs::GetString(c.key, "d"), c.asString);
  }
  // Without a default argument a missing key reads as zero or as an empty text.
  EXPECT_EQ(PlayerPrefs::GetInt("missing"), 0);
  EXPECT_EQ(PlayerPrefs::GetFloat("missing"), 0.0f);
  EXPECT_EQ(PlayerPrefs::GetString("missing"), "");
  PlayerPrefs::DeleteKey("i");
  EXPECT_FALSE(PlayerPrefs::HasKey("i"));
  EXPECT_EQ(PlayerPrefs::GetInt("i", 3), 3);
}

TEST_F(PlayerPrefsTest, ValuesSurviveReopeningExactly) {
  // The smallest positive float, which would turn into 0 if a step on the way to the file rounded
  // it or flushed it.
  const float tiny = std::numeric_limits<float>::denorm_min();
  // The length is given because the constructor from a plain literal would stop at the NUL and
  // keep only "a".
  const std::string withNul("a\0b", 3);
  {
    auto store = PreferenceStore::OpenInFolder(dir.path());
    store->SetInt("min", std::numeric_limits<int32_t>::min());
    store->SetInt("max", std::numeric_limits<int32_t>::max());
    store->SetFloat("tenth", 0.1f);
    store->SetFloat("tiny", tiny);
    store->SetFloat("negativeZero", -0.0f);
    store->SetString("empty", "");
    store->SetString("utf8", "Kırmızı ışık 🚦");
    store->SetString("nul", withNul);
    store->SetInt("gone", 1);
    // This commit puts "gone" into the file, so the delete after it has a stored row to remove and
    // is itself still pending when the store closes.
    ASSERT_TRUE(store->Commit());
    EXPECT_TRUE(store->DeleteKey("gone"));
  }  // closing stores what is pending
  auto store = Reopen();
  // Nine keys were set and one was deleted.
  EXPECT_EQ(store->Count(), 8u);
  EXPECT_EQ(store->GetInt("min"), std::numeric_limits<int32_t>::min());
  EXPECT_EQ(store->GetInt("max"), std::numeric_limits<int32_t>::max());
  // Floats are compared by their bits because -0.0f == 0.0f is true, so a plain comparison would
  // miss a lost sign.
  EXPECT_EQ(std::bit_cast<uint32_t>(store->GetFloat("tenth")), std::bit_cast<uint32_t>(0.1f));
  EXPECT_EQ(std::bit_cast<uint32_t>(store->GetFloat("tiny")), std::bit_cast<uint32_t>(tiny));
  EXPECT_EQ(std::bit_cast<uint32_t>(store->GetFloat("negativeZero", 1.0f)), std::bit_cast<uint32_t>(-0.0f));
  EXPECT_TRUE(store->HasKey("empty"));
  // The default "d" tells a stored empty text from a missing key.
  EXPECT_EQ(store->GetString("empty", "d"), "");
  EXPECT_EQ(store->GetString("utf8"), "Kırmızı ışık 🚦");
  EXPECT_EQ(store->GetString("nul"), withNul);
  EXPECT_FALSE(store->HasKey("gone"));
}

// Opening a healthy store only reads it: every start used to switch its journal to WAL and back,
// two write transactions and eight syncs before the first frame.
TEST_F(PlayerPrefsTest, OpeningAStoreWritesNothingToIt) {
  {
    auto store = PreferenceStore::OpenInFolder(dir.path());
    store->SetInt("Level", 7);
    ASSERT_TRUE(store->Commit());
  }
  // Read after the block has closed the store, so the bytes are the final state of the first run.
  const std::string before = ReadFileBytes(StoreFile());
  ASSERT_FALSE(before.empty());
  // The second run would also meet anything that the first one had left behind.
  for (int run = 0; run < 2; ++run) {
    auto store = Reopen();
    EXPECT_EQ(store->GetInt("Level"), 7);
  }
  EXPECT_TRUE(ReadFileBytes(StoreFile()) == before) << "the header's change counter and modes are untouched";
  EXPECT_FALSE(std::filesystem::exists(StoreFile().string() + "-wal"));
}

// The clear and the set after it are pending together, and their order counts: clearing last would
// lose IsSoundEnabled, and skipping the clear would bring back the two committed keys.
TEST_F(PlayerPrefsTest, DeleteAllIsStoredWithTheWritesThatFollowIt) {
  {
    auto store = PreferenceStore::OpenInFolder(dir.path());
    store->SetInt("Level", 4);
    store->SetString("GDPRConsentStatus", "2");
    ASSERT_TRUE(store->Commit());
    store->DeleteAll();
    store->SetInt("IsSoundEnabled", 0);
    EXPECT_EQ(store->Count(), 1u);
  }
  auto store = Reopen();
  EXPECT_FALSE(store->HasKey("Level"));
  EXPECT_FALSE(store->HasKey("GDPRConsentStatus"));
  // The default is 1, so a 0 can only come from the stored row.
  EXPECT_EQ(store->GetInt("IsSoundEnabled", 1), 0);
  EXPECT_EQ(store->Count(), 1u);
}

// Writes 1 in the first frame, 2 in the second and so on, so the stored Level tells which frame
// was committed last.
struct PrefWriter : Behaviour {
  int32_t next = 1;
  void Update() override { PlayerPrefs::SetInt("Level", next++); }
};

TEST_F(PlayerPrefsTest, AFrameCommitsItsWritesAtItsEnd) {
  // The file store has to be installed before the first set, or the value would go to the store
  // that was current until then.
  UseFileStore();
  PlayerPrefs::SetString("early", "x");
  EXPECT_FALSE(Reopen()->HasKey("early"));  // a set alone is not yet written
  world().CreateObject("writer")->AddComponent<PrefWriter>();
  Step();
  // The commit follows the updates of the frame: it takes both the value set before the step and
  // the one that Update wrote during it.
  EXPECT_FALSE(PlayerPrefs::Store().HasPendingWrites());
  auto after = Reopen();
  EXPECT_EQ(after->GetString("early"), "x");
  EXPECT_EQ(after->GetInt("Level"), 1);
  Step();
  EXPECT_EQ(Reopen()->GetInt("Level"), 2);
}

TEST_F(PlayerPrefsTest, PauseSaveAndQuitStoreWhatIsPending) {
  UseFileStore();
  PlayerPrefs::SetInt("paused", 1);
  // No Step runs in this test, so the value can only reach the file through the pause itself.
  world().SetApplicationPaused(true);
  EXPECT_EQ(Reopen()->GetInt("paused"), 1);
  PlayerPrefs::SetInt("saved", 1);
  PlayerPrefs::Save();
  EXPECT_EQ(Reopen()->GetInt("saved"), 1);
  {
    // A world that goes away stores what its own store holds.
    WorldServices services;
    services.preferences = PreferenceStore::OpenInFolder(dir.path());
    World other(std::move(services));
    // While the second world lives, PlayerPrefs works on that world's store. The closing brace
    // destroys the world, and this is what commits the value.
    PlayerPrefs::SetInt("quit", 1);
  }
  EXPECT_EQ(Reopen()->GetInt("quit"), 1);
}

TEST_F(PlayerPrefsTest, WritesAreReported) {
  std::vector<std::string> seen;
  // A deleted key is reported with an empty value (monostate), which is shown here as "<deleted>"
  // to keep it apart from a stored empty text.
  PlayerPrefs::Written().Add([&](std::string_view key, const Value& value) {
    seen.push_back(std::string(key) + "=" +
                   (std::holds_alternative<std::monostate>(value) ? "<deleted>" : ToText(value)));
  });
  int cleared = 0;
  PlayerPrefs::AllDeleted().Add([&] { ++cleared; });
  PlayerPrefs::SetInt("Level", 3);
  PlayerPrefs::SetFloat("volume", 0.5f);
  PlayerPrefs::SetString("name", "Ada");
  PlayerPrefs::DeleteKey("name");
  PlayerPrefs::DeleteAll();
  // DeleteAll raises its own event once. Level and volume were still set at that point, yet they
  // get no "<deleted>" entries of their own.
  EXPECT_EQ(seen, (std::vector<std::string>{"Level=3", "volume=0.5", "name=Ada", "name=<deleted>"}));
  EXPECT_EQ(cleared, 1);
}

TEST_F(PlayerPrefsTest, ADamagedStoreIsMovedAsideAndDefaultsAreUsed) {
  // A valid database whose prefs table has other columns than the store's. SQLite opens it without
  // complaint, so the store has to notice the difference itself.
  auto foreignSchema = [](const std::filesystem::path& file) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.string().c_str(), &db), SQLITE_OK);
    sqlite3_exec(db, "CREATE TABLE prefs(name TEXT, data BLOB); INSERT INTO prefs VALUES('Level', x'01')",
                 nullptr, nullptr, nullptr);
    sqlite3_close(db);
  };
  struct Case {
    const char* name;
    std::function<void(const std::filesystem::path&)> damage;
  } cases[] = {
      {"GarbageBytes", [](const auto& f) { WriteFile(f, std::string(4096, '\x5a') + "not a database"); }},
      {"TruncatedHeader", [](const auto& f) { WriteFile(f, std::string("SQLite format 3\0\x10\0", 19)); }},
      {"ForeignSchema", foreignSchema},
      {"ForeignTables",
       [](const auto& f) {
         // Also a valid database, but with no prefs table at all: it belongs to something else and
         // is moved aside like a damaged one.
         sqlite3* db = nullptr;
         sqlite3_open(f.string().c_str(), &db);
         sqlite3_exec(db, "CREATE TABLE scores(v INTEGER)", nullptr, nullptr, nullptr);
         sqlite3_close(db);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A folder for each case, because a second file moved aside in the same place would get a "-2"
    // behind its name.
    TempDir folder;
    const auto file = folder / PreferenceStore::kFileName;
    c.damage(file);
    // Taken before the store is opened, since opening moves the file away.
    const std::string damaged = ReadFileBytes(file);
    log().Clear();
    auto store = PreferenceStore::OpenInFolder(folder.path());
    // The replacement is a real file at the old path, not the fallback in memory.
    EXPECT_FALSE(store->IsInMemory());
    EXPECT_EQ(store->Count(), 0u);
    EXPECT_EQ(store->GetInt("Level", 1), 1);
    const auto moved = folder / (std::string(PreferenceStore::kFileName) + ".corrupt-20260101-120000");
    EXPECT_TRUE(ReadFileBytes(moved) == damaged);  // kept byte for byte
    ASSERT_EQ(log().Count(LogType::Error), 1u);
    const std::string& line = log().entries.back().text;
    EXPECT_NE(line.find(file.string() + " ("), std::string::npos) << line;
    EXPECT_NE(line.find("moved it aside to " + moved.string()), std::string::npos) << line;
    // The fresh store works and persists.
    store->SetInt("Level", 2);
    // Closing commits Level, so the next line reads it from the file.
    store.reset();
    EXPECT_EQ(PreferenceStore::OpenFile(file)->GetInt("Level"), 2);
  }
}

TEST_F(PlayerPrefsTest, ASecondDamageTheSameSecondNeverOverwritesTheFirst) {
  const auto file = StoreFile();
  WriteFile(file, "first damage");
  // Opening moves the damaged file aside and starts a fresh store; the reset closes that store
  // before the file is overwritten again.
  PreferenceStore::OpenFile(file).reset();
  WriteFile(file, "second damage");
  PreferenceStore::OpenFile(file).reset();
  const std::string aside = file.string() + ".corrupt-20260101-120000";
  EXPECT_EQ(ReadFileBytes(aside), "first damage");
  EXPECT_EQ(ReadFileBytes(aside + "-2"), "second damage");
}

TEST_F(PlayerPrefsTest, AnUnusableFolderFallsBackToMemoryAndTouchesNothing) {
  // A plain file in the folder's place makes creating the folder fail whatever rights the user
  // has, which a permission bit would not do for root.
  WriteFile(dir / "blocked", "a file where the folder should be");
  auto store = PreferenceStore::OpenInFolder(dir / "blocked");
  EXPECT_TRUE(store->IsInMemory());
  EXPECT_EQ(ReadFileBytes(dir / "blocked"), "a file where the folder should be");
  EXPECT_EQ(log().Count(LogType::Error), 1u);
  store->SetInt("Level", 2);  // still usable for this run
  // In memory there is nothing to write, and a commit still reports success.
  EXPECT_TRUE(store->Commit());
  EXPECT_EQ(store->GetInt("Level"), 2);

  // No folder at all is the caller's mistake: said, never a store in the working directory.
  auto unnamed = PreferenceStore::OpenInFolder({});
  EXPECT_TRUE(unnamed->IsInMemory());
  EXPECT_EQ(log().Count(LogType::Error), 2u);
}

TEST_F(PlayerPrefsTest, RowsThatDoNotMatchTheirTypeAreSkipped) {
  PreferenceStore::OpenFile(StoreFile()).reset();  // creates the table
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(StoreFile().string().c_str(), &db), SQLITE_OK);
  // The checksum covers the key together with the typed value, so the row written by hand needs
  // the one for exactly "Level" and an int32_t 3.
  const std::string sum = std::to_string(PreferenceStore::RowChecksum("Level", int32_t{3}));
  // Three rows contradict their type: a text stored as type 0, a number above the int32_t maximum
  // of 2147483647, and the unknown type 9. Each is skipped with one Warning, and only Level is
  // loaded.
  sqlite3_exec(db,
               ("INSERT INTO prefs(key, type, value, sum) VALUES('text as int', 0, 'x', 0), ('too big', 0, "
                "5000000000, 0), ('odd type', 9, 1, 0), ('Level', 0, 3, " +
                sum + ")")
                   .c_str(),
               nullptr, nullptr, nullptr);
  sqlite3_close(db);
  auto store = PreferenceStore::OpenFile(StoreFile());
  EXPECT_EQ(store->Count(), 1u);
  EXPECT_EQ(store->GetInt("Level"), 3);
  EXPECT_EQ(log().Count(LogType::Warning), 3u);
}

TEST(PreferenceStoreFolder, FollowsXdgDataHomeThenHome) {
  struct Case {
    const char* name;
    // Null means that the variable is unset, which is a different case from set but empty.
    const char* xdg;
    const char* home;
    const char* expected;
  } cases[] = {
      {"Xdg", "/data/xdg", "/home/ada", "/data/xdg/some-game"},
      {"RelativeXdgIgnored", "relative", "/home/ada", "/home/ada/.local/share/some-game"},
      {"EmptyXdg", "", "/home/ada", "/home/ada/.local/share/some-game"},
      {"NoXdg", nullptr, "/home/ada", "/home/ada/.local/share/some-game"},
  };
  const char* oldXdg = std::getenv("XDG_DATA_HOME");
  const char* oldHome = std::getenv("HOME");
  // The values are copied because setenv may invalidate what getenv returned. The old pointers
  // serve below only to tell whether a variable was set.
  const std::string savedXdg = oldXdg ? oldXdg : "", savedHome = oldHome ? oldHome : "";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.xdg)
      setenv("XDG_DATA_HOME", c.xdg, 1);
    else
      unsetenv("XDG_DATA_HOME");
    setenv("HOME", c.home, 1);
    // EXPECT goes on after a failure, so the environment is still restored at the end.
    EXPECT_EQ(PreferenceStore::DefaultDataDirectory("some-game"), std::filesystem::path(c.expected));
  }
  // A variable that was not set before is removed again, not left behind as an empty one.
  if (oldXdg)
    setenv("XDG_DATA_HOME", savedXdg.c_str(), 1);
  else
    unsetenv("XDG_DATA_HOME");
  if (oldHome)
    setenv("HOME", savedHome.c_str(), 1);
  else
    unsetenv("HOME");
}

}  // namespace
}  // namespace engine
