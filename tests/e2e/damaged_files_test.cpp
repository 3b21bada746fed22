// Every authored asset damaged seven ways (bit flips, truncation, zero-fill, huge numbers, deep
// nesting, wrong types, an empty file) and loaded the way the game loads it; the whole game
// booted and played with its main scene, SDK settings, HUD and first level damaged; the store's
// files damaged the same ways. Nothing may crash or hang (CI runs this under ASan and UBSan),
// every damage that breaks a file is named with the file, the game falls back, and no loader
// writes to the file it read.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <random>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/data/json_document.h"
#include "engine/data/json_parse.h"
#include "engine/data/player_prefs.h"
#include "engine/data/resources.h"
#include "engine/data/templates.h"
#include "engine/scene/animator_controller.h"
#include "game/level/game_info.h"
#include "game/level/level_data.h"
#include "game/scene/game_templates.h"
#include "marketing_sdk/core/settings.h"
#include "tests/support/source_tree.h"
#include "tests/support/world_harness.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

enum class Damage { BitFlips, Truncated, ZeroFilled, HugeNumbers, DeepNesting, WrongTypes, Empty };
constexpr Damage kDamages[] = {Damage::BitFlips,    Damage::Truncated,   Damage::ZeroFilled,
                               Damage::HugeNumbers, Damage::DeepNesting, Damage::WrongTypes,
                               Damage::Empty};

const char* Name(Damage d) {
  switch (d) {
    case Damage::BitFlips: return "bit flips";
    case Damage::Truncated: return "truncated";
    case Damage::ZeroFilled: return "zero-filled";
    case Damage::HugeNumbers: return "huge numbers";
    case Damage::DeepNesting: return "deep nesting";
    case Damage::WrongTypes: return "wrong types";
    case Damage::Empty: return "empty";
  }
  return "?";
}

// Damage that left no readable JSON: the loader must say which file it could not read. (Some
// damage leaves a valid file: a cut in the trailing blank, zeros after the document's end.)
bool Unreadable(const std::string& text) {
  json ignored;
  return engine::ParseJson(text, ignored).has_value();
}

std::string ReadBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

void WriteBytes(const fs::path& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// Every value swapped for one of another type: numbers become texts, texts lists, flags numbers,
// lists objects; objects keep their keys.
json Retype(const json& j) {
  if (j.is_object()) {
    json out = json::object();
    for (const auto& [k, v] : j.items()) out[k] = Retype(v);
    return out;
  }
  if (j.is_number()) return "5";
  if (j.is_string()) return json::array({1});
  if (j.is_boolean()) return 0;
  if (j.is_array()) return json{{"a", 1}};
  return j;
}

std::string Apply(Damage d, const std::string& text, std::mt19937& rng) {
  std::string out = text;
  switch (d) {
    case Damage::BitFlips:
      for (int i = 0; i < 8 && !out.empty(); ++i)
        out[rng() % out.size()] ^= static_cast<char>(1 << (rng() % 8));
      break;
    case Damage::Truncated: out.resize(rng() % out.size()); break;
    case Damage::ZeroFilled: {
      const size_t at = rng() % out.size();
      const size_t n = std::min<size_t>(out.size() - at, 1 + rng() % 64);
      std::fill_n(out.begin() + static_cast<std::ptrdiff_t>(at), n, '\0');
      break;
    }
    case Damage::HugeNumbers: {
      static const char* const kHuge[] = {"1e308", "2147483648", "-1e308",
                                          "1e39",  "4294967296", "-2147483649"};
      static const std::regex number(R"(-?\b\d+(\.\d+)?([eE][-+]?\d+)?\b)");
      std::string result;
      size_t n = 0;
      auto last = out.cbegin();
      for (std::sregex_iterator it(out.begin(), out.end(), number), end; it != end; ++it) {
        result.append(last, (*it)[0].first);
        result += kHuge[n++ % std::size(kHuge)];
        last = (*it)[0].second;
      }
      result.append(last, out.cend());
      out = result;
      break;
    }
    case Damage::DeepNesting: {
      const size_t colon = out.find(':');
      out.insert(colon == std::string::npos ? 0 : colon + 1, std::string(100000, '['));
      break;
    }
    case Damage::WrongTypes: out = Retype(json::parse(text)).dump(2); break;
    case Damage::Empty: out.clear(); break;
  }
  return out;
}

// The assets in a scratch copy, so damage never reaches the shipped files.
class DamagedFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root = fs::temp_directory_path() / ("redlight-damaged-" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root);
    fs::copy(engine::testing::AssetsDir(), root / "assets", fs::copy_options::recursive);
    data = root / "data";
  }
  void TearDown() override {
    engine::PlayerPrefs::Install(nullptr);
    fs::remove_all(root);
  }
  std::vector<std::string> AssetNames() const {
    std::vector<std::string> names;
    for (const auto& e : fs::recursive_directory_iterator(root / "assets"))
      if (e.path().extension() == ".json")
        names.push_back(fs::relative(e.path(), root / "assets").replace_extension().generic_string());
    std::sort(names.begin(), names.end());
    return names;
  }
  fs::path root, data;
};

// Loads one asset the way the game does (a settings asset that fails is logged by its user).
// Returns false for assets read only as plain JSON here, whose fields nothing checks.
bool Load(const std::string& name, const json& original) {
  if (name.rfind("MarketingSettings", 0) == 0) {
    auto loaded = engine::Resources::LoadSettings<Orvane::MarketingSDK::Core::Settings>(name);
    if (!loaded) engine::Log::Error(loaded.error());
  } else if (name.rfind("LevelData/", 0) == 0) {
    auto loaded = engine::Resources::LoadSettings<Game::LevelData>(name);
    if (!loaded) engine::Log::Error(loaded.error());
  } else if (original.is_object() && original.contains(engine::Templates::kTemplateField)) {
    engine::GameObject* holder = engine::World::Current()->CreateObject("Holder");
    engine::Templates::Instantiate(name, holder);
    engine::DestroyImmediate(holder);
  } else if (original.is_object() && original.contains("states")) {
    (void)engine::AnimatorController::LoadResource(name);
  } else if (auto doc = engine::Resources::LoadJson(name); !doc) {
    engine::Log::Error(doc.error());
  } else if (name == "LevelInfo") {
    (void)GameInfo::FromJson(doc.value()->data, doc.value()->file.string());
  } else {
    return false;
  }
  return true;
}

TEST_F(DamagedFilesTest, EveryAssetDamagedEveryWayLoadsOrIsNamedAndNeverChanges) {
  engine::testing::WorldHarness harness;
  engine::Resources::SetRoot(root / "assets");
  Game::RegisterGameTemplates();
  std::mt19937 rng(22);
  int tried = 0;
  for (const std::string& name : AssetNames()) {
    const fs::path file = root / "assets" / (name + ".json");
    const std::string original = ReadBytes(file);
    const json parsed = json::parse(original);
    for (const Damage d : kDamages) {
      SCOPED_TRACE(name + ": " + Name(d));
      const std::string damaged = Apply(d, original, rng);
      WriteBytes(file, damaged);
      engine::Resources::SetRoot(root / "assets");  // empties the cache
      harness.log().Clear();
      const bool checked = Load(name, parsed);
      ++tried;
      if (Unreadable(damaged) || (checked && d == Damage::WrongTypes)) {
        EXPECT_TRUE(harness.log().ContainsSubstring(file.string())) << "the file is named";
      }
      EXPECT_EQ(ReadBytes(file), damaged) << "a loader never writes the file it read";
    }
    WriteBytes(file, original);
  }
  EXPECT_GT(tried, 7 * 40);
}

// The game itself, with the files it cannot do without damaged: it boots (or says why not),
// plays on for ten seconds of frames, and never crashes.
TEST_F(DamagedFilesTest, TheGameRunsOnOverDamagedScenesSettingsHudAndLevels) {
  std::mt19937 rng(7);
  for (const char* name :
       {"Scenes/Main", "MarketingSettings", "RedLight/Hud", "Levels/RedLight01", "UI/MenuPanel"}) {
    const fs::path file = root / "assets" / (std::string(name) + ".json");
    const std::string original = ReadBytes(file);
    for (const Damage d : kDamages) {
      SCOPED_TRACE(std::string(name) + ": " + Name(d));
      const std::string damaged = Apply(d, original, rng);
      WriteBytes(file, damaged);
      {
        engine::testing::WorldHarness harness;
        engine::Resources::SetRoot(root / "assets");
        engine::PlayerPrefs::Install(engine::PreferenceStore::OpenInFolder(data));
        Game::RegisterGameTemplates();
        const bool built = Game::LoadMainScene(harness.world());
        harness.StepFrames(600);
        EXPECT_EQ(harness.world().clock().frameCount(), 600);
        if (Unreadable(damaged)) {
          EXPECT_TRUE(harness.log().ContainsSubstring(file.string()));
        }
        if (std::string(name) == "Scenes/Main" && Unreadable(damaged)) {
          EXPECT_FALSE(built);
        }
        engine::PlayerPrefs::Install(nullptr);
      }
    }
    WriteBytes(file, original);
  }
}

// The store's files damaged the same ways: it opens (moving a damaged file aside, dropping a bad
// row, or reporting a dropped log), names the file when it is unusable, and works on.
TEST_F(DamagedFilesTest, DamagedStoreFilesNeverStopTheStore) {
  std::mt19937 rng(3);
  fs::create_directories(data);
  const fs::path db = data / engine::PreferenceStore::kFileName;
  for (const char* part : {"", "-wal"}) {
    for (const Damage d : {Damage::BitFlips, Damage::Truncated, Damage::ZeroFilled, Damage::Empty}) {
      for (int round = 0; round < 4; ++round) {
        SCOPED_TRACE(std::string(part) + " " + Name(d) + " " + std::to_string(round));
        fs::remove_all(data);
        fs::create_directories(data);
        {
          // A store as an older build left it after a crash: values in the main file and the log.
          sqlite3* writer = nullptr;
          ASSERT_EQ(sqlite3_open(db.string().c_str(), &writer), SQLITE_OK);
          sqlite3_exec(
              writer,
              "PRAGMA journal_mode=WAL; PRAGMA wal_autocheckpoint=0; CREATE TABLE prefs(key TEXT PRIMARY "
              "KEY NOT NULL, type INTEGER NOT NULL, value) WITHOUT ROWID; INSERT INTO prefs VALUES('Level', "
              "0, 40); PRAGMA wal_checkpoint(TRUNCATE); UPDATE prefs SET value = 41 WHERE key = 'Level'; "
              "INSERT INTO prefs VALUES('Name', 2, 'Ana')",
              nullptr, nullptr, nullptr);
          const fs::path copy = root / "crash";
          fs::remove_all(copy);
          fs::create_directories(copy);
          fs::copy_file(db, copy / "p.db");
          fs::copy_file(fs::path(db.string() + "-wal"), copy / "p.db-wal");
          sqlite3_close(writer);
          fs::remove(fs::path(db.string() + "-wal"));
          fs::copy_file(copy / "p.db", db, fs::copy_options::overwrite_existing);
          fs::copy_file(copy / "p.db-wal", fs::path(db.string() + "-wal"));
        }
        const fs::path target = db.string() + part;
        const std::string bytes = ReadBytes(target);
        WriteBytes(target, Apply(d, bytes.empty() ? std::string(1, '\0') : bytes, rng));
        engine::testing::WorldHarness harness;
        auto store = engine::PreferenceStore::OpenFile(db);
        const int32_t level = store->GetInt("Level", 1);
        EXPECT_TRUE(level == 1 || level == 40 || level == 41) << level;
        store->SetInt("Level", 42);
        EXPECT_TRUE(store->Commit());
        store.reset();
        EXPECT_EQ(engine::PreferenceStore::OpenFile(db)->GetInt("Level"), 42) << "the store works on";
      }
    }
  }
}

}  // namespace
