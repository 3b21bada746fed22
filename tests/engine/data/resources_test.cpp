#include "engine/data/resources.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/data/json_math.h"
#include "engine/math/color.h"
#include "tests/engine/data/test_files.h"
#include "tests/support/world_test.h"

namespace engine {
namespace {

using testing::FixturesDir;
using testing::TempDir;
using testing::WriteFile;

struct EndCardSettings {
  float showTime = 10.0f;
  std::string buttonText = "PLAY NOW!";
};
ENGINE_SETTINGS(EndCardSettings, showTime, buttonText)

struct RecordingSettings {
  bool enableTagLine = false;
  std::string tagLineText = "Tag Line Text";
  Color tagLineTextColor{0.25f, 0.25f, 0.25f, 1.0f};
  int32_t pointerVisualSize = 256;
  float vignetteIntensity = 0.4f;
  EndCardSettings endCard;
  std::vector<int32_t> cues{7};
};
ENGINE_SETTINGS(RecordingSettings, enableTagLine, tagLineText, tagLineTextColor, pointerVisualSize,
                vignetteIntensity, endCard, cues)

class ResourcesTest : public testing::WorldTest {
 protected:
  void UseTempRoot() { Resources::SetRoot(dir.path()); }
  TempDir dir;
};

TEST_F(ResourcesTest, NamesFromDataCannotLeaveTheRoot) {
  struct Case {
    const char* name;
    bool valid;
  } cases[] = {
      {"LevelInfo", true},    {"Levels/RedLight01", true}, {"Level..1", true},     {"../secret", false},
      {"Levels/../x", false}, {"/etc/passwd", false},      {"Levels\\X", false},   {"", false},
      {"Levels//X", false},   {"Levels/", false},          {"./LevelInfo", false}, {"Levels/..", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Resources::IsValidName(c.name), c.valid);
  }
  // A file outside the root stays out of reach even though it exists.
  WriteFile(dir / "secret.json", "{}");
  Resources::SetRoot(dir / "assets");
  auto text = Resources::LoadText("../secret");
  ASSERT_FALSE(text);
  EXPECT_EQ(text.error(), "Resources::LoadText(): Resources: invalid resource name '../secret'");
}

TEST_F(ResourcesTest, NamesResolveToJsonThenTextThenTheNameItself) {
  Resources::SetRoot(FixturesDir());
  EXPECT_EQ(Resources::Resolve("LevelInfo").value(), FixturesDir() / "LevelInfo.json");
  EXPECT_EQ(Resources::Resolve("Levels/Level01").value(), FixturesDir() / "Levels" / "Level01.json");
  EXPECT_EQ(Resources::Resolve("Notes").value(), FixturesDir() / "Notes.txt");
  EXPECT_EQ(Resources::Resolve("Notes.txt").value(), FixturesDir() / "Notes.txt");
  auto text = Resources::LoadText("Notes");
  ASSERT_TRUE(text) << text.error();
  EXPECT_EQ(text.value(), "plain text\nsecond line");
}

TEST_F(ResourcesTest, AMissingResourceNamesTheFileLookedFor) {
  UseTempRoot();
  const std::string base = (dir / "Levels" / "Nope").string();
  auto text = Resources::LoadText("Levels/Nope");
  ASSERT_FALSE(text);
  EXPECT_EQ(text.error(), "Resources::LoadText(): Resources: resource 'Levels/Nope' not found (no file " +
                              base + ".json, .txt or as named)");
  auto json = Resources::LoadJson("Levels/Nope");
  ASSERT_FALSE(json);
  EXPECT_NE(json.error().find("Resources::LoadJson(): "), std::string::npos);
  EXPECT_NE(json.error().find(base + ".json"), std::string::npos);

  // Without a root nothing is guessed from the working directory or the executable's place.
  Resources::ResetRoot();
  EXPECT_EQ(Resources::LoadText("Levels/Nope").error(),
            "Resources::LoadText(): Resources: resource 'Levels/Nope' not found (no resources root is set)");
}

TEST_F(ResourcesTest, MalformedJsonGivesFileLineAndColumn) {
  struct Case {
    const char* name;
    const char* text;
    int line, column;
  } cases[] = {
      {"BadLiteral", "{\n  \"a\": 1,\n  \"b\": tru\n}", 3, 11},  // the line break ends the bad word
      {"MissingValue", "{\"a\": }", 1, 7},
      {"TrailingComma", "{\n  \"a\": 1,\n}", 3, 1},
      {"Unterminated", "[1, 2", 1, 6},
      {"Empty", "", 1, 1},
  };
  UseTempRoot();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    WriteFile(dir / (std::string(c.name) + ".json"), c.text);
    auto json = Resources::LoadJson(c.name);
    ASSERT_FALSE(json);
    const std::string where = "Resources::LoadJson(): malformed JSON in " + (dir / c.name).string() +
                              ".json at line " + std::to_string(c.line) + ", column " +
                              std::to_string(c.column) + ": ";
    EXPECT_EQ(json.error().substr(0, where.size()), where) << json.error();
    EXPECT_GT(json.error().size(), where.size());  // nlohmann's reason follows
  }
}

TEST_F(ResourcesTest, CacheKeepsDocumentsUntilUnusedAndUnloaded) {
  UseTempRoot();
  WriteFile(dir / "Doc.json", R"({"v": 1})");
  auto first = Resources::LoadJson("Doc");
  ASSERT_TRUE(first);
  WriteFile(dir / "Doc.json", R"({"v": 2})");
  EXPECT_EQ(Resources::LoadJson("Doc").value().get(), first.value().get());  // served from the cache
  EXPECT_EQ(Resources::UnloadUnusedAssets(), 0);                             // still held here
  EXPECT_EQ(first.value()->data["v"], 1);
  first = Resources::LoadJson("Missing");  // let go of the document
  EXPECT_EQ(Resources::UnloadUnusedAssets(), 1);
  EXPECT_EQ(Resources::CachedCount(), 0u);
  EXPECT_EQ(Resources::LoadJson("Doc").value()->data["v"], 2);
}

TEST_F(ResourcesTest, SettingsKeepCodeDefaultsForAbsentFields) {
  Resources::SetRoot(FixturesDir());
  auto loaded = Resources::LoadSettings<RecordingSettings>("Settings/Recording");
  ASSERT_TRUE(loaded) << loaded.error();
  const RecordingSettings& s = loaded.value();
  EXPECT_TRUE(s.enableTagLine);
  EXPECT_EQ(s.tagLineText, "Run!");
  EXPECT_EQ(s.tagLineTextColor, (Color{0.5f, 0.25f, 0.0f, 1.0f}));
  EXPECT_EQ(s.pointerVisualSize, 128);
  EXPECT_FLOAT_EQ(s.vignetteIntensity, 0.4f);
  EXPECT_FLOAT_EQ(s.endCard.showTime, 12.5f);
  EXPECT_EQ(s.endCard.buttonText, "PLAY NOW!");
  EXPECT_EQ(s.cues, std::vector<int32_t>{7});
}

TEST_F(ResourcesTest, AFieldOfTheWrongTypeIsNamed) {
  struct Case {
    const char* name;
    const char* text;
    const char* expected;  // after "Resources::LoadSettings(): <file>: "
  } cases[] = {
      {"Text", R"({"pointerVisualSize": "big"})",
       "field 'pointerVisualSize': type must be number, but is string"},
      {"Nested", R"({"endCard": {"showTime": "soon"}})",
       "field 'endCard.showTime': type must be number, but is string"},
      {"Element", R"({"cues": [1, "2"]})", "field 'cues[1]': type must be number, but is string"},
      {"NotArray", R"({"cues": 3})", "field 'cues': type must be array, but is number"},
      {"Fraction", R"({"pointerVisualSize": 1.5})",
       "field 'pointerVisualSize': type must be integer, but is 1.5"},
      {"Overflow", R"({"pointerVisualSize": 3000000000})",
       "field 'pointerVisualSize': integer 3000000000 is out of range"},
      {"HugeFloat", R"({"pointerVisualSize": 1e300})",
       "field 'pointerVisualSize': integer 1e+300 is out of range"},
      {"ShortColor", R"({"tagLineTextColor": [1]})", "field 'tagLineTextColor': expected 4 numbers, got 1"},
      {"BadHtml", R"({"tagLineTextColor": "red"})",
       "field 'tagLineTextColor': colour must be #RRGGBB or #RRGGBBAA, but is \"red\""},
      {"Bool", R"({"enableTagLine": 1})", "field 'enableTagLine': type must be boolean, but is number"},
      {"NotObject", R"([1, 2])", "type must be object, but is array"},
  };
  UseTempRoot();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    WriteFile(dir / (std::string(c.name) + ".json"), c.text);
    auto loaded = Resources::LoadSettings<RecordingSettings>(c.name);
    ASSERT_FALSE(loaded);
    EXPECT_EQ(loaded.error(),
              "Resources::LoadSettings(): " + (dir / c.name).string() + ".json: " + c.expected);
  }
}

TEST_F(ResourcesTest, WholeNumbersWrittenAsFloatsReadIntoIntegers) {
  UseTempRoot();
  WriteFile(dir / "Whole.json", R"({"pointerVisualSize": 64.0, "tagLineTextColor": "#336699"})");
  auto loaded = Resources::LoadSettings<RecordingSettings>("Whole");
  ASSERT_TRUE(loaded) << loaded.error();
  EXPECT_EQ(loaded.value().pointerVisualSize, 64);
  EXPECT_EQ(loaded.value().tagLineTextColor, Color::FromBytes(0x33, 0x66, 0x99));
}

}  // namespace
}  // namespace engine
