// The local services' outbox: rows kept in order across reopening, written per commit, bounded,
// and a damaged file moved aside.
#include "marketing_sdk/production/services/outbox.h"

#include <sqlite3.h>

#include <nlohmann/json.hpp>

#include "tests/engine/data/test_files.h"
#include "tests/support/world_test.h"

namespace Orvane::MarketingSDK::Production::Services {
namespace {

using engine::LogType;
using engine::testing::ReadFileBytes;
using engine::testing::TempDir;
using engine::testing::WriteFile;

// Each test gets its own folder and a world with a controlled clock and captured log. The row
// times, the file name suffix and the log counts checked below depend on these.
class OutboxTest : public engine::testing::WorldTest {
 protected:
  // Gives the tests the path OpenInFolder uses inside dir, so that they can read or lock the same
  // file from outside the outbox under test.
  std::filesystem::path File() const { return dir / Outbox::kFileName; }
  // The rows of the file as another process would read them.
  static std::vector<std::string> Rows(const std::filesystem::path& file) {
    std::vector<std::string> rows;
    // The second outbox is a temporary that lives until the whole ForEach statement ends, so the
    // file stays open during the walk and is closed before the rows are returned. The row time is
    // left out of the text, so expected rows need no clock value.
    Outbox::OpenFile(file)->ForEach([&](const Outbox::Event& e) {
      rows.push_back(e.service + "|" + e.kind + "|" + e.name + "|" + e.parameters);
    });
    return rows;
  }

  TempDir dir;
};

TEST_F(OutboxTest, RowsReachTheFileAtCommitAndReadBackInOrder) {
  auto outbox = Outbox::OpenInFolder(dir.path());
  ASSERT_FALSE(outbox->IsInMemory());
  // 42.5 has an exact float form, so the stored text can be compared literally as 42.5.
  outbox->Add("Firebase", "event", "LevelEvent").Integer("LevelProgressIndex", 3).Number("LevelTime", 42.5f);
  outbox->Add("Adjust", "event", "intimp");
  outbox->Add("GameAnalytics", "design", "Shop:sword:1.5");
  EXPECT_TRUE(Rows(File()).empty());  // nothing written before the commit
  // Count takes in pending rows: three were added while the file still holds none.
  EXPECT_EQ(outbox->Count(), 3);
  ASSERT_TRUE(outbox->Commit());
  EXPECT_FALSE(outbox->HasPendingRows());
  // The writer is closed first, so the rows read next can only come from the file.
  outbox.reset();
  EXPECT_EQ(Rows(File()), (std::vector<std::string>{
                              R"(Firebase|event|LevelEvent|{"LevelProgressIndex":3,"LevelTime":42.5})",
                              "Adjust|event|intimp|{}",
                              "GameAnalytics|design|Shop:sword:1.5|{}",
                          }));
  auto reopened = Outbox::OpenFile(File());
  EXPECT_EQ(reopened->Count(), 3);
  const auto last = reopened->Last(1);
  ASSERT_EQ(last.size(), 1u);
  // Nothing in this test moves the harness clock, so the stored time must equal the current one
  // exactly after its trip through the file.
  EXPECT_EQ(last[0].time, harness.wallClock().UtcNow());
}

TEST_F(OutboxTest, ParametersAlwaysReadBackAsTheJsonTheyWere) {
  // Each case writes through the parameters that Add returns and gives the JSON expected back.
  // Parsed values are compared, so the choice between two valid spellings of an escape does not
  // matter.
  struct Case {
    const char* name;
    std::function<void(OutboxParameters&)> write;
    nlohmann::json expected;
  } cases[] = {
      {"Escapes", [](auto& p) { p.Text("q", "a\"b\\c\nd\te\x01"); }, {{"q", "a\"b\\c\nd\te\x01"}}},
      {"MultiByte",
       [](auto& p) { p.Text("t", "caf\xC3\xA9 \xF0\x9F\x8F\x81"); },
       {{"t", "caf\xC3\xA9 \xF0\x9F\x8F\x81"}}},
      {"InvalidUtf8Replaced",
       [](auto& p) {
         // The literals are split because a hex escape takes in every hex digit that follows it,
         // so \xFF directly before b would read as one longer escape. Both the stray \xFF and the
         // cut-off \xC3 must come back as one replacement character, the bytes EF BF BD.
         p.Text("t",
                "a\xFF"
                "b\xC3");
       },
       {{"t",
         "a\xEF\xBF\xBD"
         "b\xEF\xBF\xBD"}}},
      {"OverlongReplaced", [](auto& p) { p.Text("t", "\xC0\xAF"); }, {{"t", "\xEF\xBF\xBD\xEF\xBF\xBD"}}},
      {"Numbers",
       [](auto& p) { p.Number("f", 0.1f).Number("d", 0.1).Integer("i", -5000000000); },
       {{"f", 0.1}, {"d", 0.1}, {"i", -5000000000}}},
      {"NotFinite",
       [](auto& p) { p.Number("n", std::nan("")).Number("inf", HUGE_VAL); },
       {{"n", nullptr}, {"inf", nullptr}}},
      {"Values",
       [](auto& p) {
         // An empty Value must be written as null and not left out, so the name still shows up in
         // the row.
         p.Value("none", engine::Value{})
             .Value("b", engine::Value(true))
             .Value("i", engine::Value(int32_t{3}))
             .Value("s", engine::Value(std::string("x")));
       },
       {{"none", nullptr}, {"b", true}, {"i", 3}, {"s", "x"}}},
  };
  auto outbox = Outbox::OpenInFolder(dir.path());
  // The parameters are filled at once, before the next Add. Rows come back in the order they were
  // added, which lets the walk below match them to the cases by index.
  for (const auto& c : cases) c.write(outbox->Add("S", "k", c.name));
  ASSERT_TRUE(outbox->Commit());
  size_t i = 0;
  outbox->ForEach([&](const Outbox::Event& e) {
    // Guards the index into cases. A fatal assertion inside a lambda leaves only the lambda, so
    // the walk goes on to the next row.
    ASSERT_LT(i, std::size(cases));
    SCOPED_TRACE(cases[i].name);
    // With exceptions switched off, bad JSON gives a discarded value, and the next check can then
    // show the offending text.
    const auto parsed = nlohmann::json::parse(e.parameters, nullptr, false);
    ASSERT_FALSE(parsed.is_discarded()) << e.parameters;
    // The 0.1f case passes only if the float was written as 0.1; widened to double first, it would
    // read back as about 0.10000000149.
    EXPECT_EQ(parsed, cases[i].expected) << e.parameters;
    ++i;
  });
  // Catches rows that went missing, which the checks inside the walk cannot see.
  EXPECT_EQ(i, std::size(cases));
  // Names keep the order they were added in.
  OutboxParameters ordered;
  ordered.Integer("z", 1).Integer("a", 2);
  // Compared as text because nlohmann::json sorts object keys, so parsing would hide a change of
  // order.
  EXPECT_EQ(ordered.json(), R"({"z":1,"a":2})");
}

TEST_F(OutboxTest, PastItsBoundTheOldestRowsGoWithOneWarning) {
  auto outbox = Outbox::OpenInFolder(dir.path(), 3);
  // Adds e0 and e2 for Firebase, e1 and e3 for Adjust: four rows against a bound of 3. With e4
  // added later, e0 and e1 are the two that go.
  for (int i = 0; i < 4; ++i) outbox->Add(i % 2 ? "Adjust" : "Firebase", "event", "e" + std::to_string(i));
  ASSERT_TRUE(outbox->Commit());
  outbox->Add("Facebook", "event", "e4");
  ASSERT_TRUE(outbox->Commit());
  EXPECT_EQ(outbox->Count(), 3);
  std::vector<std::string> names;
  for (const auto& e : outbox->Last(10)) names.push_back(e.name);
  EXPECT_EQ(names, (std::vector<std::string>{"e2", "e3", "e4"}));
  // Both commits go past the bound, with four rows and then with one more, yet the warning is
  // logged once.
  ASSERT_EQ(log().Count(LogType::Warning), 1u);
  EXPECT_NE(log().entries.back().text.find("more than 3 events"), std::string::npos);
  std::vector<std::string> counts;
  for (const auto& c : outbox->CountsByService()) counts.push_back(c.service + "=" + std::to_string(c.count));
  // The services come in the order of the surviving rows e2, e3 and e4, not alphabetically, and
  // the dropped rows no longer count.
  EXPECT_EQ(counts, (std::vector<std::string>{"Firebase=1", "Adjust=1", "Facebook=1"}));
}

TEST_F(OutboxTest, TheNewestRowsAndTheCountsIncludeWhatIsPending) {
  auto outbox = Outbox::OpenInFolder(dir.path());
  outbox->Add("Firebase", "event", "stored");
  ASSERT_TRUE(outbox->Commit());
  outbox->Add("Adjust", "session", "pending").Text("environment", "Sandbox");
  // Asking for more rows than exist gives what there is, oldest first, with stored rows ahead of
  // pending ones.
  const auto last = outbox->Last(10);
  ASSERT_EQ(last.size(), 2u);
  EXPECT_EQ(last[0].name, "stored");
  EXPECT_EQ(last[1].name, "pending");
  EXPECT_EQ(last[1].parameters, R"({"environment":"Sandbox"})");
  // A limit of 1 must pick the pending row, as it is newer than anything in the file.
  EXPECT_EQ(outbox->Last(1).size(), 1u);
  EXPECT_EQ(outbox->Last(1)[0].name, "pending");
  EXPECT_EQ(outbox->CountsByService().size(), 2u);
  ASSERT_TRUE(outbox->Clear());
  EXPECT_EQ(outbox->Count(), 0);
  EXPECT_TRUE(outbox->CountsByService().empty());
  // Closing an outbox writes its pending rows, so an empty file after this shows that Clear
  // dropped the pending row as well as the stored one.
  outbox.reset();
  EXPECT_TRUE(Rows(File()).empty());
}

TEST_F(OutboxTest, ABusyFileKeepsTheRowsPendingUntilItCanBeWritten) {
  auto outbox = Outbox::OpenInFolder(dir.path());
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(File().string().c_str(), &other), SQLITE_OK);
  // A second connection holds the file's exclusive lock, which makes the outbox's own write fail
  // as it would if another process were using the file.
  ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
  outbox->Add("Firebase", "event", "kept");
  EXPECT_FALSE(outbox->Commit());
  EXPECT_FALSE(outbox->Commit());
  EXPECT_EQ(log().Count(LogType::Error), 1u);  // logged once, not per attempt
  EXPECT_TRUE(outbox->HasPendingRows());
  // Ending the transaction frees the lock, so the next commit can succeed.
  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  EXPECT_TRUE(outbox->Commit());
  outbox.reset();
  // After two failed commits and one good one the row is there exactly once, so a retry neither
  // loses nor repeats it.
  EXPECT_EQ(Rows(File()), (std::vector<std::string>{"Firebase|event|kept|{}"}));
}

TEST_F(OutboxTest, AFrameOfManyRowsIsWrittenAsItGoes) {
  auto outbox = Outbox::OpenInFolder(dir.path());
  // The <= adds one row more than the limit and there is no Commit. If the limit were 4, five adds
  // would leave four rows in the file and one pending.
  for (size_t i = 0; i <= Outbox::kMaxPendingRows; ++i) outbox->Add("GameAnalytics", "design", "Tap");
  EXPECT_EQ(Rows(File()).size(), Outbox::kMaxPendingRows);
  EXPECT_EQ(outbox->Count(), static_cast<int64_t>(Outbox::kMaxPendingRows + 1));
}

TEST_F(OutboxTest, ADamagedFileIsMovedAsideAndAFreshOneStarted) {
  // Makes a damage step out of SQL text. The lambda keeps only the pointer, which is fine for the
  // string literals passed below because they last for the whole program.
  const auto sql = [](const char* statements) {
    return [statements](const std::filesystem::path& f) {
      sqlite3* db = nullptr;
      sqlite3_open(f.string().c_str(), &db);
      sqlite3_exec(db, statements, nullptr, nullptr, nullptr);
      sqlite3_close(db);
    };
  };
  // The first case is no database at all. The other two are valid SQLite files with the wrong
  // tables or columns, so opening has to look at the schema and not just at whether SQLite accepts
  // the file.
  struct Case {
    const char* name;
    std::function<void(const std::filesystem::path&)> damage;
  } cases[] = {
      {"GarbageBytes", [](const auto& f) { WriteFile(f, std::string(4096, '\x5a')); }},
      {"ForeignTables", sql("CREATE TABLE scores(v INTEGER)")},
      {"ForeignColumns", sql("CREATE TABLE outbox(id INTEGER, payload BLOB)")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A folder per case keeps the moved files apart; the clock does not advance between cases, so
    // their names would otherwise be the same.
    TempDir folder;
    const auto file = folder / Outbox::kFileName;
    c.damage(file);
    const std::string damaged = ReadFileBytes(file);
    log().Clear();
    auto outbox = Outbox::OpenInFolder(folder.path());
    EXPECT_FALSE(outbox->IsInMemory());
    EXPECT_EQ(outbox->Count(), 0);
    // The suffix can be a constant because the time in it comes from the test world's clock.
    const auto moved = folder / (std::string(Outbox::kFileName) + ".corrupt-20260101-120000");
    // Compared inside EXPECT_TRUE so that a failure does not print thousands of raw bytes.
    EXPECT_TRUE(ReadFileBytes(moved) == damaged);
    ASSERT_EQ(log().Count(LogType::Error), 1u);
    const std::string& line = log().entries.back().text;
    EXPECT_NE(line.find("Outbox: cannot open " + file.string()), std::string::npos) << line;
    EXPECT_NE(line.find("moved it aside to " + moved.string() + " and starting empty"), std::string::npos)
        << line;
    outbox->Add("Adjust", "event", "fresh");
    // There is no Commit before this, so the row reaches the file only because closing the outbox
    // writes what is pending.
    outbox.reset();
    EXPECT_EQ(Rows(file).size(), 1u);
  }
}

TEST_F(OutboxTest, AnUnusableFolderKeepsTheRowsInMemory) {
  // A plain file takes the folder's name, so the outbox can neither create the folder nor open a
  // file inside it.
  WriteFile(dir / "blocked", "a file where the folder should be");
  auto outbox = Outbox::OpenInFolder(dir / "blocked");
  EXPECT_TRUE(outbox->IsInMemory());
  EXPECT_EQ(log().Count(LogType::Error), 1u);
  outbox->Add("Firebase", "event", "kept");
  // Commit also succeeds in memory, so callers need no separate path for this state, and the row
  // can still be read afterwards.
  EXPECT_TRUE(outbox->Commit());
  EXPECT_EQ(outbox->Last(5).size(), 1u);
}

}  // namespace
}  // namespace Orvane::MarketingSDK::Production::Services
