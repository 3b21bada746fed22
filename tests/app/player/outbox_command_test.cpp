// `redlight outbox`: the outbox as JSON lines, emptied on request, never created by a look.
#include "app/player/outbox_command.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <nlohmann/json.hpp>
#include <sstream>

#include "marketing_sdk/production/services/outbox.h"
#include "tests/engine/data/test_files.h"
#include "tests/support/world_test.h"

namespace app {
namespace {

using Orvane::MarketingSDK::Production::Services::Outbox;

class OutboxCommandTest : public engine::testing::WorldTest {
 protected:
  // The command's name takes the place that argv[0] has in a program. Both streams are emptied
  // first, so out and err hold the output of the latest call alone.
  int Run(std::vector<const char*> args) {
    args.insert(args.begin(), "outbox");
    out.str("");
    err.str("");
    return RunOutboxCommand(static_cast<int>(args.size()), args.data(), out, err);
  }
  // An ordered_json keeps the keys as they were printed, so a dump can be compared with the exact
  // line. A line that is not JSON makes parse throw, which fails the test.
  std::vector<nlohmann::ordered_json> Lines() const {
    std::vector<nlohmann::ordered_json> lines;
    std::istringstream in(out.str());
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::ordered_json::parse(line));
    return lines;
  }

  engine::testing::TempDir dir;
  std::ostringstream out, err;
};

TEST_F(OutboxCommandTest, PrintsEveryRowOldestFirstWithItsParametersInOrder) {
  {
    // The block ends this outbox's life before the command opens the same folder.
    auto outbox = Outbox::OpenInFolder(dir.path());
    outbox->Add("Firebase", "event", "LevelEvent").Integer("LevelProgressIndex", 3).Text("LevelID", "L3");
    outbox->Add("Adjust", "event", "int_impression");
  }
  ASSERT_EQ(Run({"--data-dir", dir.path().c_str()}), 0);
  const auto lines = Lines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(
      lines[0].dump(),
      R"({"service":"Firebase","time":"2026-01-01T12:00:00.0000000Z","kind":"event","name":"LevelEvent",)"
      R"("parameters":{"LevelProgressIndex":3,"LevelID":"L3"}})");
  EXPECT_EQ(lines[1]["name"], "int_impression");
  // A row added without parameters prints an empty object, not null.
  EXPECT_EQ(lines[1]["parameters"], nlohmann::ordered_json::object());
}

TEST_F(OutboxCommandTest, ClearEmptiesTheOutbox) {
  Outbox::OpenInFolder(dir.path())->Add("Adjust", "event", "tok");
  ASSERT_EQ(Run({"--data-dir", dir.path().c_str(), "--clear"}), 0);
  // The count goes to err, which leaves out to the JSON lines.
  EXPECT_NE(err.str().find("(1 events)"), std::string::npos) << err.str();
  ASSERT_EQ(Run({"--data-dir", dir.path().c_str()}), 0);
  EXPECT_TRUE(out.str().empty());
}

TEST_F(OutboxCommandTest, AMissingOutboxPrintsNothingAndIsNotCreated) {
  ASSERT_EQ(Run({"--data-dir", dir.path().c_str()}), 0);
  ASSERT_EQ(Run({"--data-dir", dir.path().c_str(), "--clear"}), 0);
  EXPECT_TRUE(out.str().empty());
  // Neither the print nor the clear may create the file, so the check comes after both.
  EXPECT_FALSE(std::filesystem::exists(dir / Outbox::kFileName));
}

TEST_F(OutboxCommandTest, ATamperedRowStillPrintsAsJson) {
  Outbox::OpenInFolder(dir.path())->Add("Firebase", "event", "kept");
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open((dir / Outbox::kFileName).c_str(), &db), SQLITE_OK);
  // These rows go in past Add: JSON that is cut off, an array nested too deep to be accepted, and
  // a service name with the byte 0xFF, which is not valid UTF-8. With the kept row they make the
  // four lines expected below.
  sqlite3_exec(db,
               "INSERT INTO outbox(time, service, kind, name, parameters) VALUES "
               "(0, 'X', 'k', 'bad json', '{\"a\":'), (0, 'X', 'k', 'deep', '[[[[[[[[[[[[1]]]]]]]]]]]]'), "
               "(0, 'X\xff', 'k', 'bytes', '{}')",
               nullptr, nullptr, nullptr);
  sqlite3_close(db);
  ASSERT_EQ(Run({"--data-dir", dir.path().c_str()}), 0);
  const auto lines = Lines();
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_TRUE(lines[1]["parameters"].is_null());
  EXPECT_TRUE(lines[2]["parameters"].is_null());
  // The bad byte comes out as EF BF BD, the UTF-8 form of the replacement character U+FFFD, so the
  // line stays valid JSON.
  EXPECT_EQ(lines[3]["service"], "X\xEF\xBF\xBD");
}

TEST_F(OutboxCommandTest, ABadFlagExitsWithTwo) {
  EXPECT_EQ(Run({"--fly"}), 2);
  EXPECT_FALSE(err.str().empty());
}

}  // namespace
}  // namespace app
